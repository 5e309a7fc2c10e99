// A month of one observer's days as the collector keeps it.
#pragma once

#include <cstdint>
#include <optional>

#include "figures/month_figures.h"
#include "reading/observed_month.h"

namespace spotentry::analysis {

// The months counted from the year 0, so that months in a row differ by 1.
constexpr int month_number(const MonthKey& key) {
  return key.year * 12 + key.month - 1;
}

// A month as collected, with R = 10g + s (or the typed W) summed over its days that give it,
// kept as days come and are replaced: the monthly means of R that the smoothing takes are then
// known without going over every day again.
struct CollectedMonth {
  ObservedMonth month;
  std::int32_t r_sum = 0;  // 31 days of at most 360,437 each
  std::int32_t r_days = 0;

  // The mean of R over the days that give it, as the month's figures have it.
  std::optional<double> mean_r() const { return Mean{static_cast<double>(r_sum), r_days}.value(); }
};

}  // namespace spotentry::analysis
