// Charts of relative numbers for the terminal, 80 columns wide: block characters when the
// terminal's character set is UTF-8, plain ASCII otherwise.
#pragma once

#include <string>

#include "figures/chart_series.h"

namespace spotentry::analysis {

// The days of a month as upright bars (at most 31 slots), the mean marked by a line across.
std::string daily_text_chart(const ChartSeries& series, bool utf8);

// One bar per slot on a row of its own (for months), the mean marked down the bars.
std::string monthly_text_chart(const ChartSeries& series, bool utf8);

// Whether the character set of the locale LC_CTYPE names is UTF-8.
bool locale_is_utf8();

}  // namespace spotentry::analysis
