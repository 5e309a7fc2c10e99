/*
 * Picks a rounded top and step for a chart's value axis, and finds the largest value that a
 * series, its mean or its reference reaches.
 */
#include "analysis/chart_series.h"

#include <algorithm>
#include <cmath>

namespace spotentry::analysis {

ChartScale chart_scale(double highest) {
  // Written as a negation so that NaN takes this return along with zero and negatives.
  if (!(highest > 0)) return {};
  const double power = std::pow(10.0, std::floor(std::log10(highest / 5)));
  for (const double factor : {1.0, 2.0, 2.5, 5.0, 10.0, 20.0}) {
    const double step = factor * power;
    // The small subtraction keeps a rounding error in the division from adding a step. For 37 the
    // power is 1; factors 1, 2 and 2.5 need 37, 19 and 15 steps, so factor 5 wins with 8 steps and
    // a top of 40.
    const double steps = std::ceil(highest / step - 1e-9);
    if (steps <= 10) return {std::max(steps, 1.0) * step, step};
  }
  return {highest, highest};  // not reached: 20 times the power always fits
}

double highest_value(const ChartSeries& series) {
  double highest = series.mean.value_or(0);
  for (const auto& value : series.values) highest = std::max(highest, value.value_or(0));
  for (const auto& value : series.reference) highest = std::max(highest, value.value_or(0));
  return highest;
}

}  // namespace spotentry::analysis
