// The program's command line.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "console/clock.h"

namespace spotentry {

struct CommandLine {
  bool help = false;
  bool version = false;
  std::optional<int> status_pause_ms;  // default: 1000 at the terminal, 0 in a replay
  std::optional<std::string> replay_file;
  bool print_screen = false;  // --screen, with --replay
  std::optional<ClockReading> fixed_clock;
  std::optional<std::string> record_file;  // --record, at the terminal only
  std::vector<std::string> folders;  // -C DIR among the options, entered in order
};

// Throws std::invalid_argument with a one-line reason for an unknown option, a missing or bad
// value, or --screen without --replay.
CommandLine parse_command_line(const std::vector<std::string>& arguments);

extern const char* const USAGE;

// The exit status of a command line the program cannot go by, and the line that follows the
// reason it gives.
inline constexpr int EXIT_USAGE = 2;
inline constexpr const char* TRY_HELP = "Try 'spotentry --help' for more information.\n";

}  // namespace spotentry
