// The program's command line.
#pragma once

#include <optional>
#include <span>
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
  std::vector<std::string> folders;        // -C DIR among the options, entered in order
  // The first word that is no option, and every argument after it: a command and its arguments,
  // which the commands read.
  std::vector<std::string> command;
  // Whether an option of the interactive run (anything but -C) was given.
  bool run_options_given = false;
};

// Throws UsageError with a one-line reason for an unknown option, a missing or bad value, or
// --screen without --replay.
CommandLine parse_command_line(std::span<const std::string> arguments);

extern const char* const USAGE;

}  // namespace spotentry
