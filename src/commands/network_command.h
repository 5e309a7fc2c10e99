// `spotentry network FILE...`: many observers' reports into the network's daily and monthly
// numbers, each observer's k and drift.
#pragma once

#include <string>
#include <vector>

namespace spotentry::analysis {

extern const char* const NETWORK_HELP;

// The arguments after the command's name; the exit status. Throws UsageError for a wrong
// command line.
int run_network_command(const std::vector<std::string>& args);

}  // namespace spotentry::analysis
