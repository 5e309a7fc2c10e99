// `spotentry summary FILE...`: the figures of each month of report files, the personal k factor
// against a reference file, a chart in the terminal and as SVG.
#pragma once

#include <string>
#include <vector>

namespace spotentry::analysis {

extern const char* const SUMMARY_HELP;

// The arguments after the command's name; the exit status. Throws UsageError for a wrong
// command line.
int run_summary_command(const std::vector<std::string>& args);

}  // namespace spotentry::analysis
