/*
 * Turns the arguments into one CommandLine. A table pairs each option with a handler that checks
 * its value and stores it in the result; parse_options works through the arguments with that table
 * and hands back the words from the command on. A bad value leaves its handler as a UsageError, so
 * the caller gets no half-filled result. Rules that tie two options together wait until the
 * options have been read, and apply only without a command.
 */
#include "flow/command_line.h"

#include <charconv>
#include <utility>

#include "common/options.h"

namespace spotentry {

// The header's extern declaration gives this const pointer external linkage. The option names in
// the text are typed by hand and have to match the table in parse_command_line.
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
    "  -C DIR             work in the folder DIR (also --directory DIR): the profile and the\n"
    "                     reports are read and written there\n"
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
    "Every option of the program and of its commands takes its value alike: --replay FILE or\n"
    "--replay=FILE, -C DIR or -CDIR. Long options are written in full. '--' ends the options.\n"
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
  // from_chars stops at the first character that cannot belong to the number and still reports
  // success, so the end is checked too: "250ms" yields 250 with the end at the m and is refused.
  // "-5" parses whole and falls to the range test.
  if (error != std::errc() || end != text.data() + text.size() || value < 0 || value > 60000) {
    throw UsageError("--status-pause takes a number of milliseconds from 0 to 60000");
  }
  return value;
}

// An empty name would only come back as a failure to open "": the command line says so.
const std::string& named(const std::string& name, const char* option, const char* what) {
  if (name.empty()) {
    throw UsageError(std::string(option) + " needs " + what + ", not an empty one");
  }
  // This is the caller's own string, not a copy, so it has to be stored while the argument still
  // lives.
  return name;
}

}  // namespace

CommandLine parse_command_line(std::span<const std::string> arguments) {
  CommandLine line;
  std::vector<Option> options = {
      flag("help", 'h', [&] { line.help = true; }),
      flag("version", [&] { line.version = true; }),
      with_value("status-pause",
                 [&](const std::string& ms) { line.status_pause_ms = parse_milliseconds(ms); }),
      with_value("replay",
                 [&](const std::string& file) {
                   line.replay_file = named(file, "--replay", "a file name");
                 }),
      with_value("record",
                 [&](const std::string& file) {
                   line.record_file = named(file, "--record", "a file name");
                 }),
      flag("screen", [&] { line.print_screen = true; }),
      with_value("clock",
                 [&](const std::string& time) {
                   line.fixed_clock = parse_clock_reading(time);
                   if (!line.fixed_clock) {
                     throw UsageError("--clock takes a time as \"YYYY-MM-DD HH:MM:SS.hh\"");
                   }
                 }),
  };
  // Only the folder may go before a command: every other option says it was given.
  for (Option& option : options) {
    // The old handler moves into the new one's capture before the assignment replaces it, so each
    // option keeps its own action behind the mark. The reference to line holds because the
    // handlers run inside this function.
    option.take = [&line, take = std::move(option.take)](const std::string& value) {
      line.run_options_given = true;
      take(value);
    };
  }
  // Added after the loop, so that -C stays unmarked; each call appends, which keeps the folders in
  // the order given.
  options.push_back(with_value("directory", 'C', [&](const std::string& folder) {
    line.folders.push_back(named(folder, "-C", "a folder name"));
  }));
  line.command = parse_options(options, arguments, Operands::END_OPTIONS);
  if (!line.command.empty()) return line;
  // Tested only now because the two options may come in either order: --screen --replay FILE is as
  // good as the reverse.
  if (line.print_screen && !line.replay_file) throw UsageError("--screen goes with --replay");
  if (line.record_file && line.replay_file) {
    throw UsageError("--record is for the interactive run, not with --replay");
  }
  return line;
}

}  // namespace spotentry
