// The real program's command line and exit statuses, and a failure that ends a run in a real
// terminal.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/command_run.h"
#include "support/sample_profile.h"
#include "support/temp_dir.h"
#include "support/tmux_session.h"

namespace spotentry {
namespace {

using testing::ABCD_ONE_DAY_KEYS;
using testing::ABCD_PROFILE;
// A month, the proposed name, one whole day, then Esc in the next day field.
const std::string ONE_DAY = ABCD_ONE_DAY_KEYS + "<Esc>";

class Program : public testing::CommandRun {
 protected:
  struct Refusal {
    std::string arguments, err;
  };
  // Each command line ends the program with status 2 and its reason, and nothing else.
  void expect_refused(const std::vector<Refusal>& cases) {
    for (const Refusal& c : cases) {
      const Outcome outcome = run(c.arguments);
      EXPECT_EQ(outcome.status, 2) << c.arguments;
      EXPECT_EQ(outcome.err, c.err) << c.arguments;
      EXPECT_EQ(outcome.out, "") << c.arguments;
    }
  }
};

// A wrong command line gives its reason and a pointer to the help, not the whole usage, which
// would push the reason out of view.
TEST_F(Program, WrongCommandLinesGiveTheReasonAndStatusTwo) {
  const std::string try_help = "Try 'spotentry --help' for more information.\n";
  expect_refused({
      {"--bogus", "spotentry: unknown option --bogus\n" + try_help},
      {"--replay", "spotentry: --replay needs a value\n" + try_help},
      {"--replay=day.keys --screen=1", "spotentry: --screen takes no value\n" + try_help},
      {"--stat 0", "spotentry: unknown option --stat (did you mean --status-pause?)\n" + try_help},
      {"chekc ABCD2611.RAW", "spotentry: no such command: chekc\n" + try_help},
      {"--status-pause 0 check ABCD2611.RAW",
       "spotentry: the command check comes first (only -C DIR goes before it)\n" + try_help},
      {"--screen", "spotentry: --screen goes with --replay\n" + try_help},
      {"--status-pause soon",
       "spotentry: --status-pause takes a number of milliseconds from 0 to 60000\n" + try_help},
      {"--replay missing.txt",
       "spotentry: cannot read the key script missing.txt: No such file or directory\n"},
  });
  const Outcome no_terminal = run("");
  EXPECT_EQ(no_terminal.status, 1);
  EXPECT_EQ(no_terminal.err,
            "spotentry: the interactive run needs a terminal: standard input and output must both "
            "be one\n");
  write_file("bad.keys", "<Nonsense>");
  const Outcome bad_script = run("--replay bad.keys");
  EXPECT_EQ(bad_script.status, 2);
  EXPECT_NE(bad_script.err.find("<Nonsense>"), std::string::npos);
}

TEST_F(Program, HelpAndVersionPrintAndStop) {
  const Outcome help = run("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("usage: spotentry", 0), 0u);
  const Outcome version = run("--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "spotentry 1.0.0\n");
}

TEST_F(Program, ReplayKeysInADayAndPrintsTheScreen) {
  write_file("SPROFILE.DAT", ABCD_PROFILE);
  write_file("day.keys", ONE_DAY);
  const Outcome outcome = run("--replay day.keys --screen --clock '1996-01-31 21:05:09.50'");
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(outcome.err, "");
  EXPECT_NE(outcome.out.find("JANUARY 1996\n|Day|  see |"), std::string::npos) << outcome.out;
  const std::string report = read_file("ABCD9601.RAW");
  EXPECT_EQ(report.rfind("********* TELVOR 01-31-1996   21:05:10\r\n", 0), 0u);
  EXPECT_NE(report.find("\r\n   7   G      0930     3    12    42     2     1     8     4 | ABCD |"
                        "  faculae near limb\r\n"),
            std::string::npos);
}

// A year of two digits, or none, is read against the clock of the run, which --clock fixes.
TEST_F(Program, TheClockOptionFixesTheYearOfAShortAnswer) {
  write_file("SPROFILE.DAT", ABCD_PROFILE);
  const struct {
    std::string clock, month, report, header_month;
  } cases[] = {
      {"2026-11-30 21:05:09", "May", "ABCD2605.RAW", "MAY 2026"},
      {"2026-11-30 21:05:09", "nov 47", "ABCD4711.RAW", "NOVEMBER 1947"},
      {"2050-01-02 03:04:05", "aug 47", "ABCD4708.RAW", "AUGUST 2047"},
  };
  for (const auto& c : cases) {
    write_file("month.keys", c.month + "<Enter><Enter><Esc>");
    const Outcome outcome = run("--replay month.keys --clock '" + c.clock + "'");
    EXPECT_EQ(outcome.status, 0) << c.month << ": " << outcome.err;
    EXPECT_NE(read_file(c.report).find("For the month of: " + c.header_month + "\r\n"),
              std::string::npos)
        << c.month;
  }
}

TEST_F(Program, AKeyScriptThatRunsOutEndsWithStatusThreeAndKeepsTheDaysWritten) {
  write_file("SPROFILE.DAT", ABCD_PROFILE);
  // The day is accepted, the next day field waits for a key that never comes.
  write_file("short.keys", ABCD_ONE_DAY_KEYS);
  const Outcome outcome = run("--replay short.keys");
  EXPECT_EQ(outcome.status, 3);
  EXPECT_EQ(outcome.err, "spotentry: the key script ran out before the run ended\n");
  EXPECT_NE(read_file("ABCD9601.RAW").find("faculae near limb\r\n"), std::string::npos);
}

TEST_F(Program, AFailedWriteEndsTheRunWithTheReason) {
  write_file("SPROFILE.DAT", ABCD_PROFILE);
  // /dev/full exists, so the program asks to extend it; the day's line cannot be written.
  write_file("full.keys",
             "jan 1996<Enter><End><BS><BS><BS><BS><BS><BS><BS><BS><BS><BS><BS><BS>"
             "/dev/full<Enter><Enter>" +
                 ONE_DAY.substr(std::string("jan 1996<Enter><Enter>").size()));
  const Outcome outcome = run("--replay full.keys");
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err, "spotentry: cannot write /dev/full: No space left on device\n");
}

// The same failure at a real terminal: the message comes after the terminal is restored.
TEST_F(Program, AFailureAtTheTerminalRestoresItBeforeTheMessage) {
  SPOTENTRY_SKIP_WITHOUT_TMUX();
  write_file("SPROFILE.DAT", ABCD_PROFILE);
  testing::TmuxSession session(
      testing::TmuxOptions().in_folder(dir()).with_args({"--status-pause", "0"}));
  ASSERT_TRUE(session.wait_for_text("Month and year = ")) << session.capture();
  session.send_text("jan 1996");
  session.send_keys({"Enter"});
  ASSERT_TRUE(session.wait_for_text("Output file = ABCD9601.RAW")) << session.capture();
  session.send_text("/dev/full");
  session.send_keys({"Enter"});
  ASSERT_TRUE(session.wait_for_text("Append? Y")) << session.capture();
  session.send_keys({"Enter"});
  ASSERT_TRUE(session.answer_at(5, 3, "7"));
  ASSERT_TRUE(session.answer_at(5, 8, "1"));
  ASSERT_TRUE(session.answer_at(5, 15, "930"));
  for (int slot = 4; slot <= 10; ++slot) ASSERT_TRUE(session.answer_at(5, 7 * slot - 6, ""));
  ASSERT_TRUE(session.answer_at(6, 1, "no remark at all"));
  ASSERT_EQ(session.wait_for_exit(), 1) << session.capture();
  EXPECT_EQ(session.stty_after(), session.stty_before());
  EXPECT_NE(session.capture().find("spotentry: cannot write /dev/full: No space left on device"),
            std::string::npos)
      << session.capture();
}

// With -C the profile, the key script and the report are all taken from the folder, whichever
// form and place the option has; so are a command's files.
TEST_F(Program, WithAWorkingFolderTheRunReadsAndWritesItsFilesThere) {
  const std::string absolute = (dir() / "obs").string();
  for (const std::string& arguments : std::vector<std::string>{
           "-C obs --replay day.keys", "--directory obs --replay day.keys",
           "--directory=" + absolute + " --replay day.keys", "--replay day.keys -C obs",
           "-C . -C obs --replay day.keys", "-Cobs --replay=day.keys",
           "--status-pause=0 --directory obs --replay=day.keys"}) {
    std::filesystem::remove_all("obs");
    std::filesystem::create_directory("obs");
    write_file("obs/SPROFILE.DAT", ABCD_PROFILE);
    write_file("obs/day.keys", ONE_DAY);
    const Outcome outcome = run(arguments + " --clock '1996-01-31 21:05:09.50'");
    EXPECT_EQ(outcome.status, 0) << arguments << ": " << outcome.err;
    EXPECT_NE(read_file("obs/ABCD9601.RAW").find("faculae near limb\r\n"), std::string::npos)
        << arguments;
    EXPECT_FALSE(std::filesystem::exists("ABCD9601.RAW")) << arguments;
  }
  // A command given after -C reads its files there too.
  const Outcome check = run("-C obs check --quiet ABCD9601.RAW");
  EXPECT_EQ(check.status, 0) << check.out << check.err;
  EXPECT_NE(check.out.find("ABCD9601.RAW"), std::string::npos) << check.out;
}

// A folder that cannot be used stops the program before anything else, even the terminal
// check or the help; only a command line the program cannot go by is told first.
TEST_F(Program, AWorkingFolderThatCannotBeUsedStopsEverythingWithStatusTwo) {
  write_file("plain", "");
  expect_refused({
      {"-C missing", "spotentry: cannot use the folder missing: No such file or directory\n"},
      {"-C plain --help", "spotentry: cannot use the folder plain: Not a directory\n"},
      {"--directory=missing --bogus",
       "spotentry: unknown option --bogus\nTry 'spotentry --help' for more information.\n"},
      {"--status-pause 0 -C missing",
       "spotentry: cannot use the folder missing: No such file or directory\n"},
      {"-C", "spotentry: -C needs a value\nTry 'spotentry --help' for more information.\n"},
  });
}

}  // namespace
}  // namespace spotentry
