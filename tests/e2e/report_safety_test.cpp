// The real program, headless, where the system gets in its way: a file size limit, a report in
// another folder, a profile that never ends.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>

#include "support/sample_profile.h"
#include "support/temp_dir.h"

namespace spotentry {
namespace {

using testing::ABCD_PROFILE;
const std::string MONTH = "jan 1996<Enter>";
const std::string DAY7 =
    "7<Enter>1<Enter>930<Enter>3<Enter>12<Enter>42<Enter>2<Enter>1<Enter>"
    "8<Enter>4<Enter>first<Enter>";
const std::string DAY8 =
    "8<Enter>1<Enter>945<Enter>3<Enter>12<Enter>42<Enter>2<Enter>1<Enter>"
    "8<Enter>4<Enter>second<Enter>";
const std::string CLOCK = " --clock '1996-01-31 21:05:09.50'";

class ProgramOnItsFiles : public testing::InTempDir {
 protected:
  struct Outcome {
    int status;  // -1 when a signal ended the program
    std::string out;
    std::string err;
  };

  // Runs `prefix` BINARY `arguments` in the folder `where` (relative to the test's folder).
  Outcome run(const std::string& prefix, const std::string& arguments,
              const std::string& where = ".") {
    const std::string command = "cd '" + where + "' && " + prefix + std::string(SPOTENTRY_BINARY) +
                                " " + arguments + " </dev/null >'" + (dir() / "out.txt").string() +
                                "' 2>'" + (dir() / "err.txt").string() + "'";
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, read_file(dir() / "out.txt"),
            read_file(dir() / "err.txt")};
  }
  static bool have(const std::string& tool) {
    return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
  }
};

// A write past the file size limit fails like a full disk: a message and status 1, no signal,
// and no part of the refused day in the report.
TEST_F(ProgramOnItsFiles, AFileSizeLimitEndsTheRunWithoutATornLine) {
  if (!have("prlimit")) GTEST_SKIP() << "prlimit (util-linux) is not installed";
  write_file("SPROFILE.DAT", ABCD_PROFILE);
  write_file("two.keys", MONTH + "<Enter>" + DAY7 + DAY8 + "<Esc>");
  ASSERT_EQ(run("", "--replay two.keys" + CLOCK).status, 0);
  const std::string whole = read_file("ABCD9601.RAW");
  const std::size_t first_day_end = whole.find("first\r\n") + 7;
  ASSERT_LT(first_day_end, whole.size());
  std::filesystem::remove("ABCD9601.RAW");

  const std::string limit = std::to_string(first_day_end + 20);
  const Outcome limited = run("prlimit --fsize=" + limit + " ", "--replay two.keys" + CLOCK);
  EXPECT_EQ(limited.status, 1) << limited.err;
  EXPECT_EQ(limited.err, "spotentry: cannot write ABCD9601.RAW: File too large\n");
  EXPECT_EQ(read_file("ABCD9601.RAW"), whole.substr(0, first_day_end));
}

// The folder entry of a new report is put on the disk, in whichever folder the name points to.
// strace shows it: the folder is opened and synced after the report is created.
TEST_F(ProgramOnItsFiles, ANewReportsFolderIsSynced) {
  if (!have("strace")) GTEST_SKIP() << "strace is not installed";
  std::filesystem::create_directory("work");
  write_file("work/SPROFILE.DAT", ABCD_PROFILE);
  const struct {
    std::string name, folder, report;
  } cases[] = {{"X.RAW", ".", "work/X.RAW"}, {"../Y.RAW", "..", "Y.RAW"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string keys = MONTH + "<End>";
    for (int i = 0; i < 12; ++i) keys += "<BS>";
    write_file("work/name.keys", keys + c.name + "<Enter><Esc>");
    const Outcome outcome =
        // The leak checker of a sanitized build cannot run under ptrace.
        run("ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 strace -f -e "
            "trace=openat,fsync -o '" +
                (dir() / "trace.txt").string() + "' ",
            "--replay name.keys", "work");
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, "") << "a replay without --screen prints nothing";
    ASSERT_TRUE(std::filesystem::exists(c.report));

    // The report is created, then the folder is opened and that descriptor synced.
    std::istringstream trace(read_file("trace.txt"));
    bool created = false;
    std::string folder_fd;
    bool synced = false;
    const std::string folder = c.folder == "." ? "\\." : "\\.\\.";
    const std::regex folder_open("openat\\(AT_FDCWD, \"" + folder +
                                 "\", O_RDONLY[^)]*O_DIRECTORY[^)]*\\) = ([0-9]+)");
    std::smatch match;
    for (std::string line; std::getline(trace, line);) {
      if (line.find("\"" + c.name + "\"") != std::string::npos &&
          line.find("O_CREAT") != std::string::npos && line.find("= -1") == std::string::npos) {
        created = true;
      } else if (created && folder_fd.empty() && std::regex_search(line, match, folder_open)) {
        folder_fd = match[1];
      } else if (!folder_fd.empty() && line.find("fsync(" + folder_fd + ")") != std::string::npos) {
        synced = true;
        break;
      }
    }
    EXPECT_TRUE(created && synced) << read_file("trace.txt");
  }
}

// A profile that is a link to an endless device is read only so far; the questionnaire that
// follows cannot put a profile in place of a device, and says so before its first question.
TEST_F(ProgramOnItsFiles, AProfileThatNeverEndsStopsTheRunWithAReason) {
  std::filesystem::create_symlink("/dev/zero", "SPROFILE.DAT");
  write_file("any.keys", "Jane<Enter>");
  const Outcome outcome = run("timeout 30 ", "--replay any.keys");
  EXPECT_EQ(outcome.status, 1) << outcome.err;
  EXPECT_EQ(outcome.err, "spotentry: cannot create SPROFILE.DAT: it is not a regular file\n");
  EXPECT_TRUE(std::filesystem::is_symlink("SPROFILE.DAT"));
}

}  // namespace
}  // namespace spotentry
