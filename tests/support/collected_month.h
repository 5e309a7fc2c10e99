// Months made up in a test as the collector hands them over.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "figures/collected_month.h"

namespace spotentry::testing {

// A month of `days` of observer `id`, with its R kept as the collector keeps it.
inline analysis::CollectedMonth collected(MonthKey key, const std::string& id,
                                          const std::vector<analysis::DayValues>& days) {
  analysis::CollectedMonth month{{key, {id, "Observer " + id}, {}}};
  for (const analysis::DayValues& d : days) {
    month.month.days.set(d);
    if (const std::optional<int> r = analysis::relative_number(d)) {
      month.r_sum += *r;
      ++month.r_days;
    }
  }
  return month;
}

// The month `months` after `key`.
inline MonthKey plus_months(MonthKey key, int months) {
  const int number = analysis::month_number(key) + months;
  return {number / 12, number % 12 + 1};
}

}  // namespace spotentry::testing
