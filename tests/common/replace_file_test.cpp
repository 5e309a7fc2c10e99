/*
 * Replaces a small file through a temporary one beside it and checks the bytes under the name and
 * the names in the folder. The old text has to stand until commit(), and a temporary file left
 * behind shows up as an extra name. FailingFiles, handed to open(), makes a chosen step fail,
 * while a forked child shows what a fatal signal leaves. The last test carries the open file on as
 * an AppendFile.
 */
#include "common/replace_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "common/files.h"
#include "support/failing_files.h"
#include "support/file_failure.h"
#include "support/temp_dir.h"

namespace spotentry {
namespace {

using testing::FailingFiles;
using testing::file_failure_of;

class Replacing : public testing::InTempDir {
 protected:
  // Gives bare names without the path, so a result compares directly with a literal set; the
  // iterator leaves out the dot entries.
  std::set<std::string> folder(const std::string& path = ".") const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path)) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }
};

const std::string OLD = "old text\r\n";
// Ten bytes with its CR LF, more than the write_room of 4 that the full-disk case sets.
const std::string NEW = "new text\r\n";

// Whatever step fails, the old file stays byte for byte and the temporary file goes.
TEST_F(Replacing, AFailureAtAnyStepKeepsTheOldFileAndLeavesNoTemporary) {
  // The verb in each message tells which step failed, so a case cannot pass because an earlier
  // step broke.
  const struct {
    const char* what;
    void (*arrange)(FailingFiles&);
    const char* message;
  } cases[] = {
      {"the folder takes no new file", [](FailingFiles& f) { f.create_error = EACCES; },
       "cannot create OUT.TXT: Permission denied"},
      {"the disk runs out", [](FailingFiles& f) { f.write_room = 4; },
       "cannot write OUT.TXT: No space left on device"},
      {"the file reaches its size limit",
       [](FailingFiles& f) {
         f.write_room = 0;
         // The case above sets write_room alone and gets the text of ENOSPC, so another reason has
         // to be set here as well.
         f.write_error = EFBIG;
       },
       "cannot write OUT.TXT: File too large"},
      {"the sync fails", [](FailingFiles& f) { f.fsync_error = EIO; },
       "cannot save OUT.TXT: Input/output error"},
      {"the rename is refused", [](FailingFiles& f) { f.rename_error = EBUSY; },
       "cannot replace OUT.TXT: Device or resource busy"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    write_file("OUT.TXT", OLD);
    FailingFiles files;
    c.arrange(files);
    // The file lives inside the lambda, so its destructor has run before the folder is listed
    // below, whichever step threw.
    EXPECT_EQ(file_failure_of([&] {
                ReplaceFile file =
                    ReplaceFile::open("OUT.TXT", ReplaceFile::Devices::REFUSE, files);
                file.write(NEW);
                file.commit();
              }),
              c.message);
    EXPECT_EQ(read_file("OUT.TXT"), OLD);
    EXPECT_EQ(folder(), std::set<std::string>{"OUT.TXT"});
  }
}

TEST_F(Replacing, NothingChangesUntilTheCommitAndADroppedFileLeavesNoTrace) {
  write_file("OUT.TXT", OLD);
  {
    ReplaceFile file = ReplaceFile::open("OUT.TXT");
    file.write(NEW);
    EXPECT_EQ(read_file("OUT.TXT"), OLD);
    // The old file and the temporary one, which stands in the same folder.
    EXPECT_EQ(folder().size(), 2u);
  }
  EXPECT_EQ(folder(), std::set<std::string>{"OUT.TXT"});
  // The same steps again, now with a commit. This file is still alive at the last check, so the
  // commit itself has to leave a single name.
  ReplaceFile file = ReplaceFile::open("OUT.TXT");
  file.write(NEW);
  file.commit();
  EXPECT_EQ(read_file("OUT.TXT"), NEW);
  EXPECT_EQ(folder(), std::set<std::string>{"OUT.TXT"});
}

// The new file is the old one for everyone who uses it: the same owner and permission bits,
// and reached through the same links, which stay links.
TEST_F(Replacing, KeepsOwnerPermissionsAndLinks) {
  std::filesystem::create_directory("shared");
  write_file("shared/real.txt", OLD);
  ASSERT_EQ(::chmod("shared/real.txt", 0640), 0);
  // Giving a file to another user takes root's rights, so a run without them checks the permission
  // bits and links but not the owner.
  const bool root = ::geteuid() == 0;
  if (root) {
    ASSERT_EQ(::chown("shared/real.txt", 4321, 4322), 0);
  }
  std::filesystem::create_symlink("real.txt", "shared/middle.txt");  // relative to its folder
  std::filesystem::create_symlink("shared/middle.txt", "OUT.TXT");

  ReplaceFile file = ReplaceFile::open("OUT.TXT");
  file.write(NEW);
  file.commit();
  // read_symlink() gives the stored target without following it and throws on a regular file, so a
  // new file put in place of either link would fail here.
  EXPECT_EQ(std::filesystem::read_symlink("OUT.TXT"), "shared/middle.txt");
  EXPECT_EQ(std::filesystem::read_symlink("shared/middle.txt"), "real.txt");
  EXPECT_EQ(read_file("shared/real.txt"), NEW);
  struct stat info {};
  ASSERT_EQ(::stat("shared/real.txt", &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  if (root) {
    EXPECT_EQ(info.st_uid, 4321u);
    EXPECT_EQ(info.st_gid, 4322u);
  }
  EXPECT_EQ(folder("shared"), (std::set<std::string>{"middle.txt", "real.txt"}));
}

TEST_F(Replacing, WhatIsNoRegularFileIsRefusedOrWrittenInto) {
  std::filesystem::create_directory("folder");
  std::filesystem::create_symlink("/dev/null", "null");
  const auto failure = [](const std::string& name, ReplaceFile::Devices devices) {
    return file_failure_of([&] {
      ReplaceFile file = ReplaceFile::open(name, devices);
      file.write(NEW);
      file.commit();
    });
  };
  EXPECT_EQ(failure("folder", ReplaceFile::Devices::WRITE_INTO),
            "cannot create folder: Is a directory");
  EXPECT_EQ(failure("null", ReplaceFile::Devices::REFUSE),
            "cannot create null: it is not a regular file");
  EXPECT_EQ(failure("null", ReplaceFile::Devices::WRITE_INTO), "no failure");
  EXPECT_TRUE(std::filesystem::is_symlink("null"));
  // The message shows the control byte in caret form: 0x1b plus 0x40 is 0x5b, the code of "[",
  // hence "^[".
  EXPECT_EQ(failure(std::string("\x1b"), ReplaceFile::Devices::REFUSE),
            "cannot create ^[: the name holds a control character");
}

// A program ended by a signal while the new file is under way takes the temporary file with it,
// whether or not anything else in it handles signals.
TEST_F(Replacing, ASignalThatEndsTheProgramTakesTheTemporaryFileWithIt) {
  for (const int signal_number : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal_number));
    write_file("OUT.TXT", OLD);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // Neither a fatal signal nor _exit() runs the destructor of file, so the temporary file has to
    // go by way of the signal itself. If the signal did not end the child, _exit(0) would make
    // WIFSIGNALED false below and keep the child out of the parent's checks.
    if (child == 0) {
      ReplaceFile file = ReplaceFile::open("OUT.TXT");
      file.write(NEW);
      ::kill(::getpid(), signal_number);
      ::_exit(0);  // not reached
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), signal_number);
    EXPECT_EQ(read_file("OUT.TXT"), OLD);
    EXPECT_EQ(folder(), std::set<std::string>{"OUT.TXT"});
  }
}

// A file the run goes on writing after the replace: locked before it is in place, and the text
// written after the commit lands in the new file under the name.
TEST_F(Replacing, TheNewFileCanStayOpenForAppending) {
  write_file("R.RAW", OLD);
  ReplaceFile file = ReplaceFile::open("R.RAW");
  file.write(NEW);
  file.lock_for_appending();
  AppendFile appending = file.commit_keeping_open();
  EXPECT_FALSE(file.is_open());
  EXPECT_TRUE(appending.is_still_named());
  EXPECT_FALSE(appending.holds_no_text());
  appending.write_and_sync("next day\r\n");
  EXPECT_EQ(read_file("R.RAW"), NEW + "next day\r\n");

  // The lock is still held through appending, so a second open is refused even within the same
  // process.
  EXPECT_THROW(AppendFile::open("R.RAW"), FileInUse);
  EXPECT_EQ(folder(), std::set<std::string>{"R.RAW"});
}

}  // namespace
}  // namespace spotentry
