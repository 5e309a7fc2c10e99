/*
 * Feeds lists of arguments straight to parse_command_line and checks the CommandLine it returns or
 * the text of the UsageError it throws. Options are read from the left, some taking the next word
 * as their value, until a word that is neither an option nor a value starts a command. The tests
 * cover accepted options, refused ones and the hand-over to a command, where the rest of the line
 * is left unread.
 */
#include "flow/command_line.h"

#include <gtest/gtest.h>

#include "common/options.h"

namespace spotentry {

namespace {

using Arguments = std::vector<std::string>;

TEST(CommandLine, ReadsEveryOptionInEveryForm) {
  // Folders add up in the order given, whichever of the four spellings names them: "-C obs",
  // "--directory=2026", "-Cjan" and "--directory /srv". A pause of 0 is the lowest value allowed,
  // and the ".50" of the clock becomes 50 hundredths.
  const auto line = parse_command_line(
      Arguments{"--replay", "keys.txt", "--screen", "--status-pause=0", "-C", "obs", "--clock",
                "1996-01-31 21:05:09.50", "--directory=2026", "-Cjan", "--directory", "/srv"});
  EXPECT_EQ(line.replay_file, "keys.txt");
  EXPECT_TRUE(line.print_screen);
  EXPECT_EQ(line.status_pause_ms, 0);
  ASSERT_TRUE(line.fixed_clock.has_value());
  EXPECT_EQ(*line.fixed_clock, (ClockReading{1996, 1, 31, 21, 5, 9, 50}));
  EXPECT_EQ(line.folders, (Arguments{"obs", "2026", "jan", "/srv"}));
  // Words such as keys.txt and obs were used up as values, so none of them may be taken for a
  // command.
  EXPECT_TRUE(line.command.empty());
  EXPECT_FALSE(parse_command_line(Arguments{}).replay_file.has_value());
  EXPECT_TRUE(parse_command_line(Arguments{"--help"}).help);
  EXPECT_TRUE(parse_command_line(Arguments{"-h"}).help);
  EXPECT_TRUE(parse_command_line(Arguments{"--version"}).version);
  EXPECT_EQ(parse_command_line(Arguments{"--record=session.keys"}).record_file, "session.keys");
  EXPECT_EQ(parse_command_line(Arguments{"--status-pause", "250"}).status_pause_ms, 250);
}

// A value that is absent and one that is empty are refused with different reasons. The "-1" after
// --status-pause is read as its value, not as an unknown option, and so fails on the range.
// 99999999999 is beyond a 32-bit int and must give the same range message instead of wrapping
// round. A shortened name such as --dir is not accepted for the full one, but it earns a
// suggestion.
TEST(CommandLine, RefusesWhatItCannotGoBy) {
  const struct {
    Arguments arguments;
    std::string reason;
  } cases[] = {
      {{"--bogus"}, "unknown option --bogus"},
      {{"--replay"}, "--replay needs a value"},
      {{"--replay", "keys.txt", "-C"}, "-C needs a value"},
      {{"--screen"}, "--screen goes with --replay"},
      {{"--replay=k", "--screen=yes"}, "--screen takes no value"},
      {{"--help=1"}, "--help takes no value"},
      {{"--dir", "obs"}, "unknown option --dir (did you mean --directory?)"},
      {{"--status-pause", "-1"}, "--status-pause takes a number of milliseconds from 0 to 60000"},
      {{"--status-pause=1s"}, "--status-pause takes a number of milliseconds from 0 to 60000"},
      {{"--status-pause=99999999999"},
       "--status-pause takes a number of milliseconds from 0 to 60000"},
      {{"--clock", "1996-13-01 00:00:00"}, "--clock takes a time as \"YYYY-MM-DD HH:MM:SS.hh\""},
      {{"--clock=yesterday"}, "--clock takes a time as \"YYYY-MM-DD HH:MM:SS.hh\""},
      {{"--record"}, "--record needs a value"},
      {{"--record", ""}, "--record needs a file name, not an empty one"},
      {{"--replay="}, "--replay needs a file name, not an empty one"},
      {{"-C", ""}, "-C needs a folder name, not an empty one"},
      {{"--record", "session.keys", "--replay", "keys.txt"},
       "--record is for the interactive run, not with --replay"},
  };
  for (const auto& c : cases) {
    try {
      parse_command_line(c.arguments);
      ADD_FAILURE() << "accepted " << ::testing::PrintToString(c.arguments);
    } catch (const UsageError& e) {
      EXPECT_EQ(std::string(e.what()), c.reason) << ::testing::PrintToString(c.arguments);
    }
  }
}

// The first word that is no option begins a command line of a command, which is handed on
// whole; whether options of the run came before it is told, for only -C may.
TEST(CommandLine, HandsOnACommandAndWhatFollowsIt) {
  // A "--" is dropped and makes the next word the command even if it looks like an option, as
  // --screen does here. A -C before the command fills folders without setting run_options_given,
  // while one after it stays among the command's words. In the last case --screen stands without
  // --replay and is not refused, because a command follows.
  const struct {
    Arguments arguments;
    Arguments folders, command;
    bool run_options_given;
  } cases[] = {
      {{"check", "--quiet", "a.RAW"}, {}, {"check", "--quiet", "a.RAW"}, false},
      {{"-C", "obs", "-Cjan", "check", "-C", "x"}, {"obs", "jan"}, {"check", "-C", "x"}, false},
      {{"--", "--screen"}, {}, {"--screen"}, false},
      {{"--status-pause", "0", "check", "a.RAW"}, {}, {"check", "a.RAW"}, true},
      // What follows the command is not read here, nor checked against the run's options.
      {{"--screen", "chekc", "--bogus"}, {}, {"chekc", "--bogus"}, true},
  };
  for (const auto& c : cases) {
    const CommandLine line = parse_command_line(c.arguments);
    EXPECT_EQ(line.folders, c.folders) << ::testing::PrintToString(c.arguments);
    EXPECT_EQ(line.command, c.command) << ::testing::PrintToString(c.arguments);
    EXPECT_EQ(line.run_options_given, c.run_options_given) << ::testing::PrintToString(c.arguments);
  }
}

}  // namespace
}  // namespace spotentry
