// The network's numbers as files for other tools: the daily and the monthly total in the text
// layout of the world centre's files (so the tools that read those read these), and the daily
// numbers as CSV.
#pragma once

#include <string>

#include "figures/network_figures.h"

namespace spotentry::analysis {

// Per day: year [1-4], month [6-7], day [9-10], decimal year at the middle of the day [12-19],
// the number rounded to a whole number [22-24], its standard deviation [26-30], the observers
// [33-35] and a blank marker [37] (a definitive value); -1 where no observer gave the day, and
// a deviation of -1 where a single observer did.
std::string daily_total_file(const NetworkFigures& figures);

// Per month: year [1-4], month [6-7], decimal year at the middle of the month [9-16], the mean
// [19-23], its deviation [25-29], the observations [32-35] and a blank marker [37].
std::string monthly_total_file(const NetworkFigures& figures);

// date,number,sd,se,observers,north,south,reference: RFC 4180, empty where none.
std::string daily_csv(const NetworkFigures& figures);

}  // namespace spotentry::analysis
