// `spotentry check FILE...`: every problem of each report as FILE:LINE: message, then a
// summary line per file.
#pragma once

#include <string>
#include <vector>

namespace spotentry::analysis {

extern const char* const CHECK_HELP;

// Exit status: 0 when every file is clean (warnings allowed), 1 when a problem was found, 2 when
// a file could not be read. Throws UsageError for a wrong command line.
int run_check_command(const std::vector<std::string>& arguments);

}  // namespace spotentry::analysis
