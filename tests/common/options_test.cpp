#include "common/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace spotentry {
namespace {

using Arguments = std::vector<std::string>;

// A command with a flag that has a letter, a value option that has one and a long-only value
// option whose name begins another's: each call says what it was given, in order.
class Parsed {
 public:
  explicit Parsed(const Arguments& arguments, Operands operands = Operands::ANYWHERE) {
    const Option table[] = {
        flag("quiet", 'q', [&] { taken.push_back("quiet"); }),
        with_value("output", 'o', [&](const std::string& v) { taken.push_back("output=" + v); }),
        with_value("out-format", [&](const std::string& v) { taken.push_back("format=" + v); }),
    };
    rest = parse_options(table, arguments, operands);
  }
  Arguments taken;
  Arguments rest;
};

TEST(Options, EveryFormOfAnOptionReadsAlike) {
  const struct {
    Arguments arguments, taken, rest;
  } cases[] = {
      {{"--output=a.csv"}, {"output=a.csv"}, {}},
      {{"--output", "a.csv"}, {"output=a.csv"}, {}},
      {{"-oa.csv"}, {"output=a.csv"}, {}},
      {{"-o", "a.csv"}, {"output=a.csv"}, {}},
      {{"--output="}, {"output="}, {}},
      // A value is taken whole, even when it looks like an option or holds an "=".
      {{"-o", "--quiet"}, {"output=--quiet"}, {}},
      {{"--out-format=k=v"}, {"format=k=v"}, {}},
      {{"-q", "--quiet"}, {"quiet", "quiet"}, {}},
      // Operands stand anywhere; "-" is one; "--" makes all after it operands.
      {{"a.RAW", "-q", "-", "b.RAW"}, {"quiet"}, {"a.RAW", "-", "b.RAW"}},
      {{"-q", "--", "--quiet", "-oX", "--"}, {"quiet"}, {"--quiet", "-oX", "--"}},
      {{}, {}, {}},
  };
  for (const auto& c : cases) {
    const Parsed parsed(c.arguments);
    EXPECT_EQ(parsed.taken, c.taken) << ::testing::PrintToString(c.arguments);
    EXPECT_EQ(parsed.rest, c.rest) << ::testing::PrintToString(c.arguments);
  }
}

TEST(Options, TheFirstOperandCanEndTheOptions) {
  const Parsed parsed({"-q", "check", "--quiet", "-o"}, Operands::END_OPTIONS);
  EXPECT_EQ(parsed.taken, Arguments{"quiet"});
  EXPECT_EQ(parsed.rest, (Arguments{"check", "--quiet", "-o"}));
  EXPECT_EQ(Parsed({"--", "-q"}, Operands::END_OPTIONS).rest, Arguments{"-q"});
}

TEST(Options, AWrongOptionIsAUsageErrorWithItsReason) {
  const struct {
    Arguments arguments;
    std::string reason;
  } cases[] = {
      {{"--quiet=1"}, "--quiet takes no value"},
      {{"--quiet="}, "--quiet takes no value"},
      {{"-qx"}, "-q takes no value"},
      {{"--output"}, "--output needs a value"},
      {{"a.RAW", "-o"}, "-o needs a value"},
      {{"--bogus"}, "unknown option --bogus"},
      {{"--bogus=1"}, "unknown option --bogus"},
      {{"-x"}, "unknown option -x"},
      // A long option is never abbreviated; the reason names what was meant.
      {{"--quie"}, "unknown option --quie (did you mean --quiet?)"},
      {{"--out=a.csv"}, "unknown option --out (did you mean --output or --out-format?)"},
  };
  for (const auto& c : cases) {
    try {
      const Parsed parsed(c.arguments);
      ADD_FAILURE() << "accepted " << ::testing::PrintToString(c.arguments);
    } catch (const UsageError& e) {
      EXPECT_EQ(std::string(e.what()), c.reason) << ::testing::PrintToString(c.arguments);
    }
  }
}

// A handler's own refusal comes out as it is, and nothing after it is read.
TEST(Options, AHandlerRefusesAValue) {
  int later = 0;
  const Option table[] = {
      with_value("pause", [](const std::string&) { throw UsageError("--pause takes a number"); }),
      flag("later", [&] { ++later; }),
  };
  const Arguments arguments{"--pause=soon", "--later"};
  try {
    parse_options(table, arguments);
    ADD_FAILURE() << "accepted --pause=soon";
  } catch (const UsageError& e) {
    EXPECT_STREQ(e.what(), "--pause takes a number");
  }
  EXPECT_EQ(later, 0);
}

}  // namespace
}  // namespace spotentry
