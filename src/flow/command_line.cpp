#include "flow/command_line.h"

#include <charconv>
#include <stdexcept>
#include <utility>

#include "commands/subcommands.h"
#include "flow/working_folder.h"

namespace spotentry {

const char* const USAGE =
    "usage: spotentry [-C DIR] [--status-pause MS] [--clock \"YYYY-MM-DD HH:MM:SS.hh\"]\n"
    "                 [--record FILE]\n"
    "       spotentry [-C DIR] --replay FILE [--screen] [--status-pause MS] [--clock ...]\n"
    "       spotentry [-C DIR] check [--quiet] FILE...\n"
    "       spotentry [-C DIR] export --csv|--json [-o OUT] FILE...\n"
    "       spotentry [-C DIR] summary [--json] [--no-chart] [--reference SN_FILE]\n"
    "                         [--seeing CODES] [--svg OUT] FILE...\n"
    "       spotentry help [COMMAND] | spotentry COMMAND --help\n"
    "       spotentry --help | --version\n"
    "\n"
    "Keys in the observations of a month and appends them to the month's report file, in the\n"
    "current folder.\n"
    "\n"
    "  -C DIR             work in the folder DIR (also --directory DIR, --directory=DIR): the\n"
    "                     profile and the reports are read and written there\n"
    "  --status-pause MS  how long a status-line message holds the program (default 1000 ms;\n"
    "                     0 in a replay)\n"
    "  --replay FILE      run without a terminal on the keys of a key script\n"
    "  --screen           with --replay: print the final screen to standard output\n"
    "  --clock TIME       use this date and time instead of the system clock\n"
    "  --record FILE      write every key of the interactive run to FILE as a key script,\n"
    "                     which --replay FILE plays back\n"
    "  -h, --help         print this text and stop\n"
    "  --version          print the version and stop\n"
    "\n"
    "Commands (they need no terminal; 'spotentry help COMMAND' tells more):\n"
    "  check              list the problems of report files, one per line as FILE:LINE\n"
    "  export             write the day lines of report files as CSV or JSON\n"
    "  summary            the figures of each month, the personal k factor against a reference\n"
    "                     file, and a chart of R in the terminal or as SVG\n";

namespace {

int parse_milliseconds(const std::string& text) {
  int value = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 0 || value > 60000) {
    throw std::invalid_argument("--status-pause takes a number of milliseconds from 0 to 60000");
  }
  return value;
}

}  // namespace

CommandLine parse_command_line(const std::vector<std::string>& arguments) {
  CommandLine line;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    auto value = [&]() -> const std::string& {
      if (i + 1 >= arguments.size()) throw std::invalid_argument(argument + " needs a value");
      return arguments[++i];
    };
    if (auto folder = take_folder_option(arguments, i)) {
      line.folders.push_back(std::move(*folder));
    } else if (argument == "--help" || argument == "-h") {
      line.help = true;
    } else if (argument == "--version") {
      line.version = true;
    } else if (argument == "--status-pause") {
      line.status_pause_ms = parse_milliseconds(value());
    } else if (argument == "--replay") {
      line.replay_file = value();
    } else if (argument == "--record") {
      line.record_file = value();
    } else if (argument == "--screen") {
      line.print_screen = true;
    } else if (argument == "--clock") {
      line.fixed_clock = parse_clock_reading(value());
      if (!line.fixed_clock) {
        throw std::invalid_argument("--clock takes a time as \"YYYY-MM-DD HH:MM:SS.hh\"");
      }
    } else if (analysis::is_subcommand(argument)) {
      throw std::invalid_argument("the command " + argument +
                                  " comes first (only -C DIR goes before it)");
    } else if (argument.empty() || argument[0] != '-') {
      throw std::invalid_argument("no such command: " + argument);
    } else {
      throw std::invalid_argument("unknown option " + argument);
    }
  }
  if (line.print_screen && !line.replay_file) {
    throw std::invalid_argument("--screen goes with --replay");
  }
  if (line.record_file && line.replay_file) {
    throw std::invalid_argument("--record is for the interactive run, not with --replay");
  }
  return line;
}

}  // namespace spotentry
