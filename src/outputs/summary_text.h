// The summary as text for the terminal: a block of figures per month and, for several months,
// a table of months with a line over all their days. Means have one decimal, ratios three.
#pragma once

#include <string>
#include <vector>

#include "figures/month_figures.h"

namespace spotentry::analysis {

// `seeing` names the seeing codes k was taken from (null: every day); `methods` are the ways k
// is shown (the first is the main one, the one of the hemispheres' k); `utf8` says how the
// observer's name is shown (its bytes above 127 are PC characters).
std::string month_block(const MonthSummary& summary, const SeeingFilter* seeing,
                        const std::vector<KMethod>& methods, bool utf8);

std::string months_table(const std::vector<MonthSummary>& months, const MonthFigures& all,
                         const std::vector<KMethod>& methods);

// "geometric mean of the ratios", "mean of the ratios", "ratio of the sums".
std::string k_method_text(KMethod method);

}  // namespace spotentry::analysis
