// The network's figures as text for the terminal: what k stands against, the months' table,
// the observers' table, the k's of every method side by side when asked for, and every point
// left out of its day's number.
#pragma once

#include <string>

#include "outputs/network_report.h"

namespace spotentry::analysis {

// `utf8` says how the observers' names are shown (their bytes above 127 are PC characters).
std::string network_text(const NetworkReport& report, bool utf8);

}  // namespace spotentry::analysis
