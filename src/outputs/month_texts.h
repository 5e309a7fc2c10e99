// The text of every month of a series, made on several threads when the series is long. The
// months are taken in rounds; a round's months are shared out among the threads as runs of
// neighbouring months, each thread making the text of its run into a block of its own. The
// blocks are written in the series' order and each month's figures go to the totals in that
// order too, so the output is the same whatever the number of threads.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "figures/month_series.h"

namespace spotentry::analysis {

// Appends the text of month `index` of the series to `out`. Called on any thread, at once for
// months of different runs: it must only read what it is given and what does not change.
using MonthText =
    std::function<void(std::size_t index, const MonthSummary& month, std::string& out)>;

// Calls `month_text` for every month and gives the texts to `write` in the months' order, in
// pieces of at most 1024 months (about half a megabyte of JSON), so that the text of many months
// is never held whole. `totals`, unless null, takes each month's figures. `threads`: 0 for as
// many as the machine has (one for a short series), or that many.
void write_month_texts(const MonthSeries& months, MonthTotals* totals, const MonthText& month_text,
                       const std::function<void(std::string_view)>& write, std::size_t threads = 0);

}  // namespace spotentry::analysis
