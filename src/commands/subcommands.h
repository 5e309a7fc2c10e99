// The commands that work on report files without a terminal: `spotentry check FILE...` and the
// like, dispatched from the same program as the interactive run.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/exit_status.h"
#include "common/options.h"
#include "common/say.h"
#include "reading/report_file.h"

namespace spotentry::analysis {

// Runs the command args[0] names, with the rest of args, and gives its exit status; nothing
// when args is empty or args[0] names no command. A wrong command line is said with the pointer
// to the command's help.
std::optional<int> run_subcommand(const std::vector<std::string>& args);

// Whether `name` is the name of a command.
bool is_subcommand(std::string_view name);

// The lines of `spotentry help`: one per command.
std::string subcommand_list();

// What the commands share: their options (common/options.h), messages (common/say.h) and exit
// statuses (common/exit_status.h), and this.

// Every report opened before any is read, so that a name typed wrongly is told before anything
// is read or written; each that does not open is said. Nothing when any did not open.
std::optional<std::vector<OpenFile>> open_reports(const std::vector<std::string>& names);

}  // namespace spotentry::analysis
