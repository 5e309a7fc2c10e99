// Every command that writes a named file takes the name through one check: an empty name is a
// slip on the command line, said as such, never a library's message.
#include <gtest/gtest.h>

#include <string>

#include "support/command_run.h"
#include "support/report_lines.h"

namespace spotentry {
namespace {

class CommandOutputs : public testing::CommandRun {};

TEST_F(CommandOutputs, AnEmptyOutputNameIsAUsageError) {
  write_file("a.RAW", "********* TELVOR 06-01-2000   10:00:00\r\n");
  const struct {
    std::string arguments, command;
  } cases[] = {
      {"summary --svg= a.RAW", "summary"},
      {"summary --svg '' a.RAW", "summary"},
      {"export --csv -o '' a.RAW", "export"},
      {"export --json -o \"\" a.RAW", "export"},
      {"network --html '' a.RAW", "network"},
      {"network --daily '' a.RAW", "network"},
      {"network --monthly '' a.RAW", "network"},
      {"network --csv= a.RAW", "network"},
      {"network --svg '' a.RAW", "network"},
      {"network --json --svg x.svg --csv '' a.RAW", "network"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    const Outcome outcome = run(c.arguments);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "spotentry: an output's name is empty\nTry 'spotentry " + c.command +
                               " --help' for more information.\n");
  }
}

}  // namespace
}  // namespace spotentry
