#include "figures/month_series.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <string_view>
#include <utility>

#include "figures/smoothed_mean.h"

namespace spotentry::analysis {

namespace {

// The positions of `months` grouped by observer (identifier and name), each observer's months
// in calendar order, and beside each position its observer's number.
struct ByObserver {
  std::vector<std::uint32_t> order;
  std::vector<std::uint32_t> observer;  // by position in `months`
};

ByObserver by_observer(const std::deque<CollectedMonth>& months) {
  ByObserver result;
  result.observer.reserve(months.size());
  std::map<std::pair<std::string_view, std::string_view>, std::uint32_t> numbers;
  std::vector<std::size_t> first;  // where each observer's months begin in the order
  for (const CollectedMonth& collected : months) {
    const ObservedMonth& month = collected.month;
    const auto [found, fresh] = numbers.try_emplace({month.observer_id, month.observer_name},
                                                    static_cast<std::uint32_t>(numbers.size()));
    if (fresh) first.push_back(0);
    ++first[found->second];
    result.observer.push_back(found->second);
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
  constexpr std::size_t LAST = SMOOTHING_MONTHS - 1;
  std::vector<std::optional<double>> smoothed(months.size());
  // The means of the thirteen months in the order up to the k-th, the k-th last.
  std::array<std::optional<double>, SMOOTHING_MONTHS> window;
  for (std::size_t k = 0; k < order.size(); ++k) {
    std::shift_left(window.begin(), window.end(), 1);
    window[LAST] = months[order[k]].mean_r();
    if (k < LAST) continue;
    const std::uint32_t first = order[k - LAST];
    const std::uint32_t last = order[k];
    // An observer's months are distinct and in order: thirteen of them span thirteen months
    // only when none is missing between.
    if (grouped.observer[first] == grouped.observer[last] &&
        month_number(months[last].month.key) - month_number(months[first].month.key) ==
            static_cast<int>(LAST)) {
      smoothed[order[k - LAST / 2]] = smoothed_13_centre(window);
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
