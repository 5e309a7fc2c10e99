#include "commands/subcommands.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <span>
#include <string_view>

#include "commands/check_command.h"
#include "commands/export_command.h"
#include "commands/network_command.h"
#include "commands/summary_command.h"
#include "common/files.h"

namespace spotentry::analysis {

namespace {

struct Subcommand {
  const char* name;
  const char* purpose;  // one line for `spotentry help`
  const char* help;     // the whole text of `spotentry help NAME`
  int (*run)(const std::vector<std::string>& arguments);
};

// Every command, in the order `spotentry help` lists them. A command adds its line here.
const Subcommand SUBCOMMANDS[] = {
    {"check", "list the problems of report files", CHECK_HELP, run_check_command},
    {"export", "write the day lines of report files as CSV or JSON", EXPORT_HELP,
     run_export_command},
    {"summary", "sum up the months of report files: means, k factor, charts", SUMMARY_HELP,
     run_summary_command},
    {"network", "combine a network's reports: k's, daily and monthly numbers, drift", NETWORK_HELP,
     run_network_command},
    {"help", "show what a command does and how to use it", nullptr, nullptr},
};

const Subcommand* find(std::string_view name) {
  for (const auto& command : SUBCOMMANDS) {
    if (name == command.name) return &command;
  }
  return nullptr;
}

const char* const HELP_HELP =
    "usage: spotentry help [COMMAND]\n"
    "\n"
    "Lists the commands, or shows how to use one of them.\n";

void print_help(const Subcommand& command) {
  std::fputs(command.help ? command.help : HELP_HELP, stdout);
}

int run_help(const std::vector<std::string>& arguments) {
  const std::vector<std::string> names = parse_options({}, arguments);
  if (names.empty()) {
    std::fputs(subcommand_list().c_str(), stdout);
    return 0;
  }
  if (names.size() > 1) throw UsageError("help takes one command name");
  const Subcommand* command = find(names[0]);
  if (!command) {
    // What helps here is the list of commands, not the help command's own help.
    say("no such command: " + names[0]);
    std::fputs("Try 'spotentry help' for the list of commands.\n", stderr);
    return EXIT_USAGE;
  }
  print_help(*command);
  return 0;
}

// --help anywhere before "--" asks for the command's help instead of running it. Given a value
// (--help=1, -hx) it says so, as any flag does, rather than that there is no such option.
bool asks_for_help(std::span<const std::string> arguments) {
  for (const auto& argument : arguments) {
    if (argument == "--") return false;
    if (argument == "--help" || argument == "-h") return true;
    if (argument.starts_with("--help=")) throw UsageError("--help takes no value");
    if (argument.starts_with("-h")) throw UsageError("-h takes no value");
  }
  return false;
}

// What the command printed must have reached its reader.
int finish(int status) {
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    say(std::string("cannot write to standard output: ") + std::strerror(errno));
    return EXIT_FAILED;
  }
  return status;
}

}  // namespace

std::optional<std::vector<OpenFile>> open_reports(const std::vector<std::string>& names) {
  std::vector<OpenFile> files;
  bool all_open = true;
  for (const std::string& name : names) {
    try {
      files.push_back(open_report(name));
    } catch (const FileError& e) {
      say(e.what());
      all_open = false;
    }
  }
  if (!all_open) return std::nullopt;
  return files;
}

bool is_subcommand(std::string_view name) {
  return find(name) != nullptr;
}

std::string subcommand_list() {
  std::string list =
      "usage: spotentry COMMAND [OPTION]... FILE...\n"
      "\n"
      "Commands:\n";
  for (const auto& command : SUBCOMMANDS) {
    char line[160];
    std::snprintf(line, sizeof line, "  %-8s %s\n", command.name, command.purpose);
    list += line;
  }
  list +=
      "\n"
      "'spotentry help COMMAND' or 'spotentry COMMAND --help' shows how to use a command;\n"
      "'spotentry --help' shows how to run the program itself.\n";
  return list;
}

std::optional<int> run_subcommand(const std::vector<std::string>& args) {
  if (args.empty()) return std::nullopt;
  const Subcommand* command = find(args[0]);
  if (!command) return std::nullopt;
  const std::vector<std::string> arguments(args.begin() + 1, args.end());
  try {
    if (asks_for_help(arguments)) {
      print_help(*command);
      return finish(0);
    }
    return finish(command->run ? command->run(arguments) : run_help(arguments));
  } catch (const UsageError& e) {
    return say_usage_error(e.what(), command->name);
  } catch (const std::exception& e) {
    say(e.what());
    return EXIT_FAILED;
  }
}

}  // namespace spotentry::analysis
