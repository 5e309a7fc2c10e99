#include "figures/month_series.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <span>
#include <string_view>
#include <utility>

#include "figures/smoothed_mean.h"

namespace spotentry::analysis {

namespace {

// The positions of `months` grouped by observer (identifier and name), each observer's months
// in calendar order, and beside each position what the smoothing takes of its month: read in one
// pass over the months, one after another, rather than in the observers' order, where each
// would be a wait on the memory.
struct ByObserver {
  std::vector<std::uint32_t> order;
  // By position in `months`:
  std::vector<std::uint32_t> observer;  // the observer's number
  std::vector<double> mean_r;           // NaN where no day gives R
  std::vector<int> month_number;
};

ByObserver by_observer(const std::deque<CollectedMonth>& months) {
  ByObserver result;
  result.observer.reserve(months.size());
  result.mean_r.reserve(months.size());
  result.month_number.reserve(months.size());
  std::map<std::pair<std::string_view, std::string_view>, std::uint32_t> numbers;
  std::vector<std::size_t> first;  // where each observer's months begin in the order
  for (const CollectedMonth& collected : months) {
    const ObservedMonth& month = collected.month;
    const auto [found, fresh] = numbers.try_emplace({month.observer.id(), month.observer.name()},
                                                    static_cast<std::uint32_t>(numbers.size()));
    if (fresh) first.push_back(0);
    ++first[found->second];
    result.observer.push_back(found->second);
    result.mean_r.push_back(collected.mean_r().value_or(NAN));
    result.month_number.push_back(month_number(month.key));
  }
  // Counts to starts, then each position in its observer's run: the months are in calendar order,
  // and so stays each run.
  std::size_t start = 0;
  for (std::size_t& count : first) start += std::exchange(count, start);
  result.order.resize(months.size());
  for (std::size_t i = 0; i < months.size(); ++i) {
    result.order[first[result.observer[i]]++] = static_cast<std::uint32_t>(i);
  }
  return result;
}

// The 13-month smoothed mean R of each month (in the order of `months`), from the monthly means
// of the same observer's months: a month's window is its six neighbours on each side when all
// thirteen are there.
std::vector<std::optional<double>> smoothed_monthly_r(const std::deque<CollectedMonth>& months) {
  const ByObserver grouped = by_observer(months);
  const std::vector<std::uint32_t>& order = grouped.order;
  constexpr std::size_t N = SMOOTHING_MONTHS, LAST = N - 1;
  // The means of the last thirteen months in that order, each kept twice, at k % 13 and 13 places
  // on: the thirteen up to the k-th then lie side by side from (k + 1) % 13, with no window to
  // shift along month by month.
  std::array<std::optional<double>, 2 * N> means;
  std::array<int, N> numbers{};
  std::vector<std::optional<double>> smoothed(months.size());
  for (std::size_t k = 0; k < order.size(); ++k) {
    const double mean = grouped.mean_r[order[k]];
    const std::size_t at = k % N;
    means[at] = means[at + N] = std::isnan(mean) ? std::nullopt : std::optional(mean);
    numbers[at] = grouped.month_number[order[k]];
    if (k < LAST) continue;
    const std::size_t oldest = (k + 1) % N;  // the (k - 12)-th
    // An observer's months are distinct and in order: thirteen of them span thirteen months
    // only when none is missing between.
    if (grouped.observer[order[k - LAST]] == grouped.observer[order[k]] &&
        numbers[at] - numbers[oldest] == static_cast<int>(LAST)) {
      smoothed[order[k - LAST / 2]] =
          smoothed_13_centre(std::span<const std::optional<double>, N>(&means[oldest], N));
    }
  }
  return smoothed;
}

}  // namespace

MonthSeries::MonthSeries(std::deque<CollectedMonth> months, const ReferenceSeries* reference,
                         const SeeingFilter* seeing)
    : months_(std::move(months)),
      reference_(reference),
      seeing_(seeing),
      smoothed_r_(smoothed_monthly_r(months_)) {
  smoothed_ = std::any_of(smoothed_r_.begin(), smoothed_r_.end(),
                          [](const std::optional<double>& value) { return value.has_value(); });
}

MonthSummary MonthSeries::summary(std::size_t i) const {
  FigureCounter counter(reference_, seeing_);
  counter.add(months_[i].month);
  return {months_[i].month, counter.figures(), smoothed_r_[i]};
}

MonthTotals::MonthTotals(const ReferenceSeries* reference, const SeeingFilter* seeing)
    : all_days_(reference, seeing) {}

void MonthTotals::add(const MonthFigures& month) {
  all_days_.add_figures(month);
  const auto add_mean = [](Mean& mean, const Mean& of_month) {
    if (const std::optional<double> value = of_month.value()) mean.add(*value);
  };
  add_mean(means_.g, month.g);
  add_mean(means_.s, month.s);
  add_mean(means_.r, month.r);
  add_mean(means_.rn, month.rn);
  add_mean(means_.rs, month.rs);
}

}  // namespace spotentry::analysis
