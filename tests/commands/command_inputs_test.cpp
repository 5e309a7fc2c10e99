// Every command opens and checks all its inputs before the first byte goes out: a folder or a
// device (which may never end) is refused then, with nothing written; a pipe is read as it comes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "support/command_run.h"
#include "support/report_lines.h"

namespace spotentry {
namespace {

const std::string MAY_REPORT =
    "********* TELVOR 06-01-2000   10:00:00\r\nFrom: Jane\r\n\r\n\r\n\r\n\r\n"
    "For the month of: MAY 2000\r\n" +
    testing::REPORT_HEADINGS +
    "   1   G      0700     1     2    12     -     -     -     - |      | \r\n";
const std::string MAY_RECORD = "a.RAW,9,2000-05-01,07:00,G,1,2,12,,,,,,\r\n";
const std::string FOLDER = "cannot read adir: it is a folder";
const std::string DEVICE =
    "cannot read /dev/zero: it is a device, which may never end (a file or a pipe is read)";

class CommandInputs : public testing::CommandRun {};

TEST_F(CommandInputs, AFolderOrADeviceIsRefusedBeforeAnythingIsWritten) {
  write_file("a.RAW", MAY_REPORT);
  ::mkdir("adir", 0700);
  const struct {
    std::string arguments, reason;
  } cases[] = {
      {"export --csv a.RAW adir", FOLDER},
      {"export --json a.RAW /dev/zero", DEVICE},
      {"summary a.RAW /dev/zero", DEVICE},
      {"summary --reference /dev/zero a.RAW", DEVICE},
      {"network --reference /dev/zero a.RAW", DEVICE},
      {"check /dev/zero", DEVICE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    const Outcome outcome = run(c.arguments);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "spotentry: " + c.reason + "\n");
  }
}

// A read error after the check (a failing disk; /proc/self/mem fails so at its start) ends the
// export with what was read before it, and says so.
TEST_F(CommandInputs, AReadErrorAfterTheCheckSaysTheOutputIsIncomplete) {
  write_file("a.RAW", MAY_REPORT);
  const Outcome outcome = run("export --csv a.RAW /proc/self/mem");
  EXPECT_EQ(outcome.status, 2);
  EXPECT_EQ(outcome.out.substr(outcome.out.find('\n') + 1), MAY_RECORD);
  EXPECT_EQ(outcome.err,
            "spotentry: cannot read /proc/self/mem: Input/output error\n"
            "spotentry: the records on standard output are incomplete\n");
}

TEST_F(CommandInputs, APipeIsReadAsItComes) {
  write_file("a.RAW", MAY_REPORT);
  ASSERT_EQ(::mkfifo("a.fifo", 0600), 0);
  std::thread writer([&] { std::ofstream("a.fifo", std::ios::binary) << MAY_REPORT; });
  const Outcome outcome = run("export --csv a.fifo");
  writer.join();
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_NE(outcome.out.find("a.fifo,9,2000-05-01"), std::string::npos) << outcome.out;
}

// A reference can hold one line a day of the years 1 to 9999; an endless pipe of blank lines is
// refused at the line past that.
TEST_F(CommandInputs, AReferenceWithMoreLinesThanDaysIsRefusedAtThatLine) {
  write_file("a.RAW", MAY_REPORT);
  const std::string command = std::string("yes '' | ") + SPOTENTRY_BINARY +
                              " summary --reference /dev/stdin a.RAW >out.txt 2>err.txt";
  const int raw = std::system(command.c_str());
  EXPECT_EQ(WEXITSTATUS(raw), 2);
  EXPECT_EQ(read_file("err.txt"),
            "spotentry: /dev/stdin:3652060: more lines than there are days in the years 1 to "
            "9999\n");
}

}  // namespace
}  // namespace spotentry
