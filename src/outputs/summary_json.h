// The summary as one JSON document: {"months": [...], "all_months": {...}}. Numbers are not
// rounded; a figure with no day to stand on is null.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

#include "figures/month_series.h"

namespace spotentry::analysis {

// {"lines_left_out": N, "months": [...], "all_months": {...}, "means_of_months": {...}}, given
// to `write` in pieces of up to about half a megabyte, so that the text of many months is never
// held whole; the months' texts are made on `threads` threads (see write_month_texts). A month has
// "smoothed_r" when any month has its 13-month smoothed mean. `methods` are the ways k is given:
// one gives k, k_method, k_se and k_relative_se by it; several give those by the first and every
// one under "k_methods". `totals` (empty at the start) takes each month's figures as it is written
// and gives "all_months" and "means_of_months".
void write_summary_json(const MonthSeries& months, MonthTotals& totals, long lines_left_out,
                        const std::vector<KMethod>& methods,
                        const std::function<void(std::string_view)>& write,
                        std::size_t threads = 0);

}  // namespace spotentry::analysis
