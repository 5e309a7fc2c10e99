#include "common/append_file.h"

#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "common/files.h"
#include "support/failing_files.h"
#include "support/file_failure.h"
#include "support/temp_dir.h"

namespace spotentry {
namespace {

using testing::FailingFiles;
using testing::file_failure_of;
using AppendingFile = testing::InTempDir;

struct AppendCase {
  const char* name;
  std::string before;
  std::string after;  // once "NEW\r\n" is appended
};

class Appending : public testing::InTempDir, public ::testing::WithParamInterface<AppendCase> {};

TEST_P(Appending, NewTextGoesAfterTheTextOrFromTheEndMarkOn) {
  const auto& c = GetParam();
  if (c.before != "<missing>") write_file("r.raw", c.before);
  // Opening alone changes nothing in an existing file, not even the mark.
  AppendFile::open("r.raw").close();
  EXPECT_EQ(read_file("r.raw"), c.before == "<missing>" ? "" : c.before);
  AppendFile file = AppendFile::open("r.raw");
  file.write("NEW\r\n");
  file.write("MORE\r\n");
  file.close();
  EXPECT_EQ(read_file("r.raw"), c.after + "MORE\r\n");
}

const std::string FAR = std::string(198, 'a') + "\r\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, Appending,
    ::testing::Values(AppendCase{"Missing", "<missing>", "NEW\r\n"},
                      AppendCase{"Empty", "", "NEW\r\n"},
                      AppendCase{"Plain", "day\r\n", "day\r\nNEW\r\n"},
                      AppendCase{"MarkAtEnd", "day\r\n\x1a", "day\r\nNEW\r\n"},
                      // Everything from the first mark in the last 128 bytes on is not text.
                      AppendCase{"MarkWithJunkAfter", "day\r\n\x1ajunk\x1a\x1a", "day\r\nNEW\r\n"},
                      // A mark further from the end than 128 bytes is part of the text.
                      AppendCase{"MarkFarFromTheEnd", "x\x1a" + FAR, "x\x1a" + FAR + "NEW\r\n"},
                      AppendCase{"OnlyAMark", "\x1a", "NEW\r\n"},
                      // A torn or hand-edited last line is ended before the new text.
                      AppendCase{"LastLineWithoutLineEnd", "day\r\ntorn", "day\r\ntorn\r\nNEW\r\n"},
                      AppendCase{"LastLineEndsInCR", "day\r\ntorn\r", "day\r\ntorn\r\nNEW\r\n"},
                      AppendCase{"TornLineBeforeTheMark", "day\r\ntorn\x1a",
                                 "day\r\ntorn\r\nNEW\r\n"},
                      AppendCase{"LoneLineFeed", "day\n", "day\nNEW\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppendingFile, FailuresNameTheFileAndTheReason) {
  std::filesystem::create_directory("folder");
  EXPECT_EQ(file_failure_of([] { AppendFile::open("folder"); }),
            "cannot open for appending folder: Is a directory");
  EXPECT_EQ(file_failure_of([] { AppendFile::open(std::string("\x1b")); }),
            "cannot open for appending ^[: the name holds a control character");
  EXPECT_EQ(file_failure_of([] { AppendFile::open(std::string("\0H", 2)); }),
            "cannot open for appending ^@H: the name holds a control character");
  EXPECT_EQ(file_failure_of([] {
              AppendFile full = AppendFile::open("/dev/full");
              full.write("a day\r\n");
            }),
            "cannot write /dev/full: No space left on device");
  EXPECT_FALSE(std::filesystem::exists(std::string("\x1b")));
}

const std::string DAY = "   7   G      0930     3    12    42     2     1     8     4 | ABCD |\r\n";

// A write the system refuses part-way, or whose sync fails, leaves the file as it was: no part
// of a day line, and an end-of-file mark it was to replace put back. The first write of a run
// and a later one find where their text began in different ways; both are tried.
TEST_F(AppendingFile, AFailedWriteLeavesTheFileAsItWas) {
  const struct {
    const char* what;
    void (*arrange)(FailingFiles&);
    const char* message;
  } cases[] = {
      {"the disk runs out", [](FailingFiles& f) { f.write_room = 30; },
       "cannot write R.RAW: No space left on device"},
      {"the file reaches its size limit",
       [](FailingFiles& f) {
         f.write_room = 30;
         f.write_error = EFBIG;
       },
       "cannot write R.RAW: File too large"},
      {"the sync fails", [](FailingFiles& f) { f.fsync_error = EIO; },
       "cannot save R.RAW: Input/output error"},
  };
  for (const auto& c : cases) {
    for (const std::string& at_open : {DAY, DAY + "\x1a", DAY + "torn"}) {
      for (const bool later : {false, true}) {
        SCOPED_TRACE(c.what + (" after " + std::to_string(at_open.size()) + " bytes") +
                     (later ? ", a later write" : ", the first write"));
        write_file("R.RAW", at_open);
        FailingFiles files;
        AppendFile file = AppendFile::open("R.RAW", files);
        if (later) file.write_and_sync(DAY);
        const std::string before = read_file("R.RAW");
        c.arrange(files);
        EXPECT_EQ(file_failure_of([&] { file.write_and_sync(DAY); }), c.message);
        EXPECT_EQ(read_file("R.RAW"), before);
      }
    }
  }
}

// The run's test for a report deleted (or put aside and replaced) under it: the name must still
// lead to the very file the run writes into.
TEST_F(AppendingFile, KnowsWhenItsNameNoLongerLeadsToIt) {
  AppendFile file = AppendFile::open("R.RAW");
  EXPECT_TRUE(file.is_still_named());

  std::filesystem::rename("R.RAW", "R.OLD");
  write_file("R.RAW", DAY);  // an editor saving its own copy under the name
  EXPECT_FALSE(file.is_still_named());

  std::filesystem::remove("R.RAW");
  EXPECT_FALSE(file.is_still_named());

  std::filesystem::rename("R.OLD", "R.RAW");
  EXPECT_TRUE(file.is_still_named());
  file.close();  // its lock would keep the next opening out

  FailingFiles files;  // a folder deleted with the report: no name leads anywhere
  AppendFile in_gone_folder = AppendFile::open("R.RAW", files);
  files.names_lead_nowhere = true;
  EXPECT_FALSE(in_gone_folder.is_still_named());
}

// The lock is taken on opening, before the file is looked at: a second opener of a file held
// open (a second run) is refused, whatever the file holds, until the first closes it.
TEST_F(AppendingFile, ASecondHolderOfTheLockIsRefused) {
  AppendFile first = AppendFile::open("R.RAW");
  EXPECT_EQ(file_failure_of([] { AppendFile::open("R.RAW"); }),
            "cannot open for appending R.RAW: another run has the file open");
  EXPECT_THROW(AppendFile::open("R.RAW"), FileInUse);
  EXPECT_NO_THROW(lock_for_appending(first.descriptor(), first.name()));  // its own lock again
  first.close();  // the lock goes with the file
  EXPECT_NO_THROW(AppendFile::open("R.RAW"));

  // A device is every program's to write to, and is not held.
  const AppendFile device = AppendFile::open("/dev/null");
  EXPECT_NO_THROW(AppendFile::open("/dev/null"));
}

}  // namespace
}  // namespace spotentry
