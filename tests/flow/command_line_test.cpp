#include "flow/command_line.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace spotentry {
namespace {

TEST(CommandLine, ReadsEveryOption) {
  const auto line = parse_command_line({"--replay", "keys.txt", "--screen", "--status-pause", "0",
                                        "-C", "obs", "--clock", "1996-01-31 21:05:09.50",
                                        "--directory=2026"});
  EXPECT_EQ(line.replay_file, "keys.txt");
  EXPECT_TRUE(line.print_screen);
  EXPECT_EQ(line.status_pause_ms, 0);
  ASSERT_TRUE(line.fixed_clock.has_value());
  EXPECT_EQ(*line.fixed_clock, (ClockReading{1996, 1, 31, 21, 5, 9, 50}));
  EXPECT_EQ(line.folders, (std::vector<std::string>{"obs", "2026"}));
  EXPECT_FALSE(parse_command_line({}).replay_file.has_value());
  EXPECT_TRUE(parse_command_line({"--help"}).help);
  EXPECT_TRUE(parse_command_line({"--version"}).version);
  EXPECT_EQ(parse_command_line({"--record", "session.keys"}).record_file, "session.keys");
}

TEST(CommandLine, RefusesWhatItDoesNotKnow) {
  for (const auto& arguments : std::vector<std::vector<std::string>>{
           {"--bogus"},
           {"file.txt"},
           {"--replay"},
           {"--replay", "keys.txt", "-C"},
           {"--screen"},
           {"--status-pause", "-1"},
           {"--status-pause", "1s"},
           {"--status-pause", "99999999999"},
           {"--clock", "1996-13-01 00:00:00"},
           {"--clock", "yesterday"},
           {"--record"},
           {"--record", "session.keys", "--replay", "keys.txt"}}) {
    EXPECT_THROW(parse_command_line(arguments), std::invalid_argument) << arguments[0];
  }
}

// The reason names what was wrong: a word that is no option reads as a command name.
TEST(CommandLine, SaysWhatAWordOutOfPlaceIs) {
  struct Case {
    std::vector<std::string> arguments;
    std::string reason;
  };
  for (const auto& [arguments, reason] :
       std::vector<Case>{{{"chekc", "ABCD2611.RAW"}, "no such command: chekc"},
                         {{"--status-pause", "0", "check", "ABCD2611.RAW"},
                          "the command check comes first (only -C DIR goes before it)"},
                         {{"--bogus"}, "unknown option --bogus"}}) {
    try {
      parse_command_line(arguments);
      ADD_FAILURE() << "accepted " << arguments[0];
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(std::string(e.what()), reason);
    }
  }
}

}  // namespace
}  // namespace spotentry
