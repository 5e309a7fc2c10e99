// What a chart of relative numbers shows, for the terminal and for SVG alike: one slot per day
// of a month (or per month), the observer's values as bars, the reference as a second series and
// the mean as a line.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "figures/month_series.h"
#include "figures/reference_series.h"

namespace spotentry::analysis {

struct ChartSeries {
  std::string title;                             // UTF-8
  std::string x_title;                           // "Day of the month", "Month"
  std::string bar_name;                          // the legend's name of the bars
  std::string slot_name;                         // "day" or "month"
  std::vector<std::string> x_labels;             // one per slot
  std::vector<std::optional<double>> values;     // the observer's R, one per slot
  std::vector<std::optional<double>> reference;  // empty without a reference, else one per slot
  std::optional<double> mean;                    // the observer's mean R
  // The 13-month smoothed mean R, one per slot, of a chart of months; empty when no month has
  // one.
  std::vector<std::optional<double>> smoothed;
  // k over the chart's days (or months) by its method, with a reference.
  std::optional<KEstimate> k;
  std::string k_unit;  // what k's pairs are: "day", or "month" against a monthly reference
};

// A scale from 0 to `top` in steps of `step`, a 1, 2, 2.5 or 5 times a power of ten, with 5 to
// 10 steps; a chart of zeros gets the scale 0 to 10.
struct ChartScale {
  double top = 10;
  double step = 2;
};
ChartScale chart_scale(double highest);

// The chart of summed-up months: the daily R of a single month, or the monthly means of
// several with the mean over all their days and their 13-month smoothed means; the reference
// (daily, or monthly) and k by `method` when there is one. `utf8` says how the observers' names
// are written.
ChartSeries summary_chart_series(const MonthSeries& months, const MonthFigures& all,
                                 const ReferenceSeries* reference, KMethod method, bool utf8);

// The highest value a chart shows: bars, reference and mean.
double highest_value(const ChartSeries& series);

}  // namespace spotentry::analysis
