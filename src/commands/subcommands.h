// The commands that work on report files without a terminal: `spotentry check FILE...` and the
// like, dispatched from the same program as the interactive run.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "reading/report_file.h"

namespace spotentry::analysis {

// A command used wrongly; its message is the one-line reason.
class UsageError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// Runs the command args[0] names, with the rest of args, and gives its exit status; nothing
// when args is empty or args[0] names no command (the interactive run takes the arguments then).
std::optional<int> run_subcommand(const std::vector<std::string>& args);

// Whether `name` is the name of a command.
bool is_subcommand(std::string_view name);

// The lines of `spotentry help`: one per command.
std::string subcommand_list();

// What the commands share.

// "spotentry: MESSAGE" as a line on standard error.
void say(const std::string& message);

// Every report opened before any is read, so that a name typed wrongly is told before anything
// is read or written; each that does not open is said. Nothing when any did not open.
std::optional<std::vector<OpenFile>> open_reports(const std::vector<std::string>& names);

}  // namespace spotentry::analysis
