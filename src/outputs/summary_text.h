// The summary as text for the terminal: a block of figures per month and, for several months,
// a table of months with a line over all their days. Means have one decimal, ratios three.
#pragma once

#include <string>
#include <vector>

#include "figures/month_figures.h"

namespace spotentry::analysis {

// `seeing` names the seeing codes k was taken from (null: every day); `utf8` says how the
// observer's name is shown (its bytes above 127 are PC characters).
std::string month_block(const MonthSummary& summary, const SeeingFilter* seeing, bool utf8);

std::string months_table(const std::vector<MonthSummary>& months, const MonthFigures& all);

}  // namespace spotentry::analysis
