// The commands beside the interactive run: how they are named, their help, and a wrong command
// line.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/command_run.h"
#include "support/report_lines.h"

namespace spotentry {
namespace {

// Runs the program on short command lines and compares exit status, output and messages with
// expected text. The tests get an Outcome from the fixture's run(); tables hold the command lines,
// and the loops name the failing one in the message. A refused command line is expected to give
// status 2, nothing in out and its reason in err. The comparison of option forms writes its own
// input files and treats out.file as part of the result.
class Subcommands : public testing::CommandRun {};

TEST_F(Subcommands, AWrongCommandLineGivesTheReasonAndStatusTwo) {
  const struct {
    // command is the name expected in the hint on the last line, so a right reason given under the
    // wrong command still fails.
    std::string arguments, command, reason;
  } cases[] = {
      {"check", "check", "check needs at least one report file"},
      {"check --bogus r.RAW", "check", "unknown option --bogus"},
      {"export r.RAW", "export", "export needs --csv, --tsv or --json"},
      {"export --csv --json r.RAW", "export", "--csv, --tsv and --json do not go together"},
      {"check --quiet=1 r.RAW", "check", "--quiet takes no value"},
      {"check --qu r.RAW", "check", "unknown option --qu (did you mean --quiet?)"},
      {"export --csv r.RAW -o", "export", "-o needs a value"},
      {"export --cs r.RAW", "export", "unknown option --cs (did you mean --csv?)"},
      {"export --json=1 r.RAW", "export", "--json takes no value"},
      {"export --json", "export", "export needs at least one report file"},
      {"help check export", "help", "help takes one command name"},
      {"help --all", "help", "unknown option --all"},
      {"check --help=1 r.RAW", "check", "--help takes no value"},
      {"summary -hx r.RAW", "summary", "-h takes no value"},
  };
  for (const auto& c : cases) {
    const Outcome outcome = run(c.arguments);
    EXPECT_EQ(outcome.status, 2) << c.arguments;
    EXPECT_EQ(outcome.out, "") << c.arguments;
    EXPECT_EQ(outcome.err, "spotentry: " + c.reason + "\nTry 'spotentry " + c.command +
                               " --help' for more information.\n")
        << c.arguments;
  }
}

TEST_F(Subcommands, HelpOfAnUnknownCommandPointsToTheList) {
  const Outcome outcome = run("help bogus");
  EXPECT_EQ(outcome.status, 2);
  EXPECT_EQ(outcome.out, "");
  // The hint leads to the list of commands, as an unknown name has no --help to point to.
  EXPECT_EQ(outcome.err,
            "spotentry: no such command: bogus\nTry 'spotentry help' for the list of commands.\n");
}

// Each option takes its value in every form, as files may stand before and after options and
// "--" ends them: each pair of command lines gives the same output.
TEST_F(Subcommands, OptionsReadAlikeInEveryForm) {
  // The one day must pass check, as the runs below have to end with status 0: W is 10 x 1 + 2 =
  // 12. Its seeing G is the code that --seeing G picks.
  write_file("r.RAW",
             "********* TELVOR 06-01-2000   10:00:00\r\nFrom: Jane\r\n\r\n\r\n\r\n\r\n"
             "For the month of: MAY 2000\r\n" +
                 testing::REPORT_HEADINGS +
                 "   1   G      0700     1     2    12     -     -     -     - |      | \r\n");
  // The same day as in the report, 1 May 2000, so that there is a ratio to work with: 30 / 12 =
  // 2.5.
  write_file("SN.csv", "2000;05;01;2000.331;  30;  2.0;  20;1\n");
  const struct {
    std::string plain, other;
  } cases[] = {
      {"check --quiet r.RAW", "check r.RAW --quiet"},
      {"check --quiet r.RAW", "check --quiet -- r.RAW"},
      {"export --csv -o out.file r.RAW", "export --csv -oout.file r.RAW"},
      {"export --csv -o out.file r.RAW", "export r.RAW -o out.file --csv"},
      {"summary --no-chart --svg out.file r.RAW", "summary --no-chart --svg=out.file r.RAW"},
      {"summary --json --reference SN.csv --seeing G r.RAW",
       "summary --json --reference=SN.csv --seeing=G r.RAW"},
  };
  const auto outcome = [&](const std::string& arguments) {
    const Outcome outcome = run(arguments);
    EXPECT_EQ(outcome.status, 0) << arguments << ": " << outcome.err;
    std::string written = read_file("out.file");
    // Without this, a second form that writes no file would be compared with the one left by the
    // first. Removing a file that is not there is no error, so the cases without out.file pass
    // through as well.
    std::filesystem::remove("out.file");
    return outcome.out + "\n--- out.file:\n" + written;
  };
  for (const auto& c : cases) {
    const std::string plain = outcome(c.plain);
    // Two runs that both gave nothing would agree on the next line and prove nothing about the
    // option.
    EXPECT_NE(plain, "\n--- out.file:\n") << c.plain;  // each writes something
    EXPECT_EQ(outcome(c.other), plain) << c.other;
  }
}

TEST_F(Subcommands, EachCommandHasItsHelp) {
  const Outcome list = run("help");
  EXPECT_EQ(list.status, 0);
  EXPECT_NE(list.out.find("\n  check    list the problems of report files\n"), std::string::npos)
      << list.out;
  EXPECT_NE(list.out.find("\n  export   "), std::string::npos) << list.out;
  for (const std::string command : {"check", "export", "help"}) {
    const Outcome help = run("help " + command);
    EXPECT_EQ(help.status, 0) << command;
    // rfind from position 0 can match at the very start and nowhere else, so this tests for a
    // prefix.
    EXPECT_EQ(help.out.rfind("usage: spotentry " + command + " ", 0), 0u) << help.out;
    // --help wins over everything else on the line, even a wrong option.
    const Outcome own = run(command + " --bogus --help");
    EXPECT_EQ(own.status, 0) << command;
    EXPECT_EQ(own.out, help.out) << command;
  }
  // After "--", --help is a file name.
  const Outcome file = run("check -- --help");
  // A file that cannot be read gives the same status as a wrong command line, but its message has
  // no hint to --help.
  EXPECT_EQ(file.status, 2);
  EXPECT_EQ(file.err, "spotentry: cannot read --help: No such file or directory\n");
  // The program's own help names the commands.
  EXPECT_NE(run("--help").out.find("spotentry [-C DIR] check [--quiet] FILE...\n"),
            std::string::npos);
}

}  // namespace
}  // namespace spotentry
