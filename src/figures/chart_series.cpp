#include "figures/chart_series.h"

#include <algorithm>
#include <cmath>

namespace spotentry::analysis {

namespace {

// The largest power of ten at most `value` (above 0), found by steps rather than a logarithm:
// the program then needs nothing of the math library, which would cost it a library's pages.
double power_of_ten_at_most(double value) {
  double power = 1;
  while (power * 10 <= value) power *= 10;
  while (power > value) power /= 10;
  return power;
}

}  // namespace

ChartScale chart_scale(double highest) {
  if (!(highest > 0)) return {};
  const double power = power_of_ten_at_most(highest / 5);
  // highest lies from 5 to 50 times the power, so one of these steps gives 5 to 10 steps.
  for (const double factor : {1.0, 2.0, 2.5, 5.0}) {
    const double step = factor * power;
    const double steps = std::ceil(highest / step - 1e-9);
    if (steps <= 10) return {std::max(steps, 1.0) * step, step};
  }
  // The logarithm rounded down at the very edge of the range: the next power does it.
  return {std::ceil(highest / (10 * power)) * 10 * power, 10 * power};
}

double highest_value(const ChartSeries& series) {
  double highest = series.mean.value_or(0);
  for (const auto& value : series.values) highest = std::max(highest, value.value_or(0));
  for (const auto& value : series.reference) highest = std::max(highest, value.value_or(0));
  return highest;
}

ChartSeries summary_chart_series(const MonthSeries& months, const MonthFigures& all,
                                 const ReferenceSeries* reference, KMethod method, bool utf8) {
  ChartSeries series;
  if (all.k) {
    series.k = all.k->estimate(method);
    series.k_unit = all.k_from_months ? "month" : "day";
  }
  std::vector<std::string> observers;
  for (std::size_t i = 0; i < months.size(); ++i) {
    const std::string who = short_observer_text(months.month(i), utf8);
    if (!who.empty() && std::find(observers.begin(), observers.end(), who) == observers.end()) {
      observers.push_back(who);
    }
  }
  // More names than three would not fit the title: they are counted instead.
  std::string of =
      observers.size() > 3 ? " of " + std::to_string(observers.size()) + " observers" : "";
  for (const std::string& who : observers) {
    if (observers.size() <= 3) of += (of.empty() ? " of " : ", ") + who;
  }
  if (months.size() == 1) {
    const MonthSummary only = months.summary(0);
    const std::string observer = observer_text(only.month, utf8);
    series.title =
        "Daily R, " + month_title(only.month.key) + (observer.empty() ? "" : ", " + observer);
    series.x_title = "Day of the month";
    series.slot_name = "day";
    series.bar_name = "Daily R" + of;
    for (int day = 1; day <= days_in_month(only.month.key); ++day) {
      series.x_labels.push_back(std::to_string(day));
      const auto found = only.month.days.find(day);
      std::optional<double> value;
      if (found != only.month.days.end()) {
        if (const auto r = relative_number(found->second)) value = *r;
      }
      series.values.push_back(value);
      if (reference && reference->daily()) {
        series.reference.push_back(reference->number(only.month.key, day));
      }
    }
    series.mean = only.figures.r.value();
    return series;
  }
  series.title = "Monthly mean R" + of + ", " + month_title(months.month(0).key) + " to " +
                 month_title(months.month(months.size() - 1).key);
  series.x_title = "Month";
  series.slot_name = "month";
  series.bar_name = "Monthly mean R" + of;
  for (std::size_t i = 0; i < months.size(); ++i) {
    const ObservedMonth& month = months.month(i);
    // Months of several observers say whose they are.
    series.x_labels.push_back(month_code(month.key) +
                              (observers.size() > 1 ? " " + short_observer_text(month, utf8) : ""));
    series.values.push_back(months.mean_r(i));
    if (reference) series.reference.push_back(reference->month_number(month.key));
    series.smoothed.push_back(months.smoothed_r(i));
  }
  if (!months.smoothed()) series.smoothed.clear();
  series.mean = all.r.value();
  return series;
}

}  // namespace spotentry::analysis
