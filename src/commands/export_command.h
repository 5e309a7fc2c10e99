// `spotentry export --csv|--json [-o OUT] FILE...`: the day lines of report files as records.
#pragma once

#include <string>
#include <vector>

namespace spotentry::analysis {

extern const char* const EXPORT_HELP;

// Exit status: 0 when written, 1 when the output could not be written, 2 when a report could
// not be read. Throws UsageError for a wrong command line.
int run_export_command(const std::vector<std::string>& arguments);

}  // namespace spotentry::analysis
