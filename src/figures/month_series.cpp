#include "figures/month_series.h"

#include <algorithm>
#include <map>
#include <string>

#include "figures/smoothed_mean.h"

namespace spotentry::analysis {

namespace {

int month_number(const MonthKey& key) {
  return key.year * 12 + key.month - 1;
}

}  // namespace

MeansOfMonths means_of_months(const std::vector<MonthSummary>& months) {
  MeansOfMonths means;
  const auto add = [](Mean& mean, const Mean& month) {
    if (const std::optional<double> value = month.value()) mean.add(*value);
  };
  for (const MonthSummary& summary : months) {
    const MonthFigures& f = summary.figures;
    add(means.g, f.g);
    add(means.s, f.s);
    add(means.r, f.r);
    add(means.rn, f.rn);
    add(means.rs, f.rs);
  }
  return means;
}

std::vector<std::optional<double>> smoothed_monthly_r(const std::vector<MonthSummary>& months) {
  // Each observer's months laid out from its first month to its last, gaps left empty.
  std::map<std::pair<std::string, std::string>, std::vector<std::size_t>> by_observer;
  for (std::size_t i = 0; i < months.size(); ++i) {
    const ObservedMonth& month = months[i].month;
    by_observer[{month.observer_id, month.observer_name}].push_back(i);
  }
  std::vector<std::optional<double>> smoothed(months.size());
  for (const auto& [observer, indexes] : by_observer) {
    int first = month_number(months[indexes.front()].month.key);
    int last = first;
    for (const std::size_t i : indexes) {
      const int number = month_number(months[i].month.key);
      first = std::min(first, number);
      last = std::max(last, number);
    }
    std::vector<std::optional<double>> series(static_cast<std::size_t>(last - first + 1));
    for (const std::size_t i : indexes) {
      series[static_cast<std::size_t>(month_number(months[i].month.key) - first)] =
          months[i].figures.r.value();
    }
    const std::vector<std::optional<double>> values = smoothed_13_months(series);
    for (const std::size_t i : indexes) {
      smoothed[i] = values[static_cast<std::size_t>(month_number(months[i].month.key) - first)];
    }
  }
  return smoothed;
}

}  // namespace spotentry::analysis
