// Figures over the summed-up months as a series: the mean of the monthly means, and each
// month's 13-month smoothed mean R.
#pragma once

#include <optional>
#include <vector>

#include "figures/month_figures.h"

namespace spotentry::analysis {

// The means of the monthly means, each over the months that give one (where the line over all
// days weighs every day alike, this weighs every month alike).
struct MeansOfMonths {
  Mean g, s, r, rn, rs;
};
MeansOfMonths means_of_months(const std::vector<MonthSummary>& months);

// The 13-month smoothed mean R of each month (in the order given), from the monthly means of
// the same observer's months; nothing for a month without its six months on each side.
std::vector<std::optional<double>> smoothed_monthly_r(const std::vector<MonthSummary>& months);

}  // namespace spotentry::analysis
