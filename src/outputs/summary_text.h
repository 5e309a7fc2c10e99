// The summary as text for the terminal: a block of figures per month and, for several months,
// a table of months with a line over all their days. Means have one decimal, ratios three.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "figures/month_figures.h"
#include "figures/month_series.h"

namespace spotentry::analysis {

// `seeing` names the seeing codes k was taken from (null: every day); `methods` are the ways k
// is shown (the first is the main one, the one of the hemispheres' k); `utf8` says how the
// observer's name is shown (its bytes above 127 are PC characters).
std::string month_block(const MonthSummary& summary, const SeeingFilter* seeing,
                        const std::vector<KMethod>& methods, bool utf8);

// The table of months, its line over all days and its line of the means of the monthly means;
// a column of the 13-month smoothed mean R when a month has one. Given to `write` in pieces of a
// few thousand months, so that the table of many months is never held whole.
void write_months_table(const MonthSeries& months, const MonthTotals& totals,
                        const std::vector<KMethod>& methods,
                        const std::function<void(std::string_view)>& write);

// "3 lines left out: ..." when lines were left out, else nothing.
std::string lines_left_out_text(long lines);

// "geometric mean of the ratios", "mean of the ratios", "ratio of the sums".
std::string k_method_text(KMethod method);

}  // namespace spotentry::analysis
