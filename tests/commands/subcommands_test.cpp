// The commands beside the interactive run: how they are named, their help, and a wrong command
// line.
#include <gtest/gtest.h>

#include <string>

#include "support/command_run.h"

namespace spotentry {
namespace {

class Subcommands : public testing::CommandRun {};

TEST_F(Subcommands, AWrongCommandLineGivesTheReasonAndStatusTwo) {
  const struct {
    std::string arguments, command, reason;
  } cases[] = {
      {"check", "check", "check needs at least one report file"},
      {"check --bogus r.RAW", "check", "unknown option --bogus"},
      {"export r.RAW", "export", "export needs --csv or --json"},
      {"export --csv --json r.RAW", "export", "--csv and --json do not go together"},
      {"export --csv r.RAW -o", "export", "-o needs a file name"},
      {"export --json", "export", "export needs at least one report file"},
      {"help nosuch", "help", "no such command: nosuch"},
      {"help check export", "help", "help takes one command name"},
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

TEST_F(Subcommands, EachCommandHasItsHelp) {
  const Outcome list = run("help");
  EXPECT_EQ(list.status, 0);
  EXPECT_NE(list.out.find("\n  check    list the problems of report files\n"), std::string::npos)
      << list.out;
  EXPECT_NE(list.out.find("\n  export   "), std::string::npos) << list.out;
  for (const std::string command : {"check", "export", "help"}) {
    const Outcome help = run("help " + command);
    EXPECT_EQ(help.status, 0) << command;
    EXPECT_EQ(help.out.rfind("usage: spotentry " + command + " ", 0), 0u) << help.out;
    // --help wins over everything else on the line, even a wrong option.
    const Outcome own = run(command + " --bogus --help");
    EXPECT_EQ(own.status, 0) << command;
    EXPECT_EQ(own.out, help.out) << command;
  }
  // After "--", --help is a file name.
  const Outcome file = run("check -- --help");
  EXPECT_EQ(file.status, 2);
  EXPECT_EQ(file.err, "spotentry: cannot read --help: No such file or directory\n");
  // The program's own help names the commands.
  EXPECT_NE(run("--help").out.find("spotentry [-C DIR] check [--quiet] FILE...\n"),
            std::string::npos);
}

}  // namespace
}  // namespace spotentry
