// The summed-up months as a series, in calendar order (then by observer), with each month's
// 13-month smoothed mean R, and the figures over them: those of all their days together and the
// mean of the monthly means. A month's own figures are worked out each time they are asked for,
// so that the figures of many months are never all held: a month's days take under 1 KB, its
// figures would add half as much again.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <vector>

#include "figures/collected_month.h"
#include "figures/month_figures.h"

namespace spotentry::analysis {

class MonthSeries {
 public:
  // `months` as MonthCollector::take_months gives them. Without `reference` no k is worked out;
  // `seeing` may be null (every day counts for k).
  MonthSeries(std::deque<CollectedMonth> months, const ReferenceSeries* reference,
              const SeeingFilter* seeing);

  std::size_t size() const { return months_.size(); }
  const ObservedMonth& month(std::size_t i) const { return months_[i].month; }
  // Month `i` with its figures, worked out now.
  MonthSummary summary(std::size_t i) const;
  // Month `i`'s mean R and 13-month smoothed mean R, as its summary has them, without its other
  // figures.
  std::optional<double> mean_r(std::size_t i) const { return months_[i].mean_r(); }
  const std::optional<double>& smoothed_r(std::size_t i) const { return smoothed_r_[i]; }
  // Whether any month has its 13-month smoothed mean R.
  bool smoothed() const { return smoothed_; }

 private:
  std::deque<CollectedMonth> months_;
  const ReferenceSeries* reference_;
  const SeeingFilter* seeing_;
  // Each month's, from the monthly means of the same observer's months; nothing for a month
  // without its six months on each side.
  std::vector<std::optional<double>> smoothed_r_;
  bool smoothed_ = false;
};

// The means of the monthly means, each over the months that give one (where the line over all
// days weighs every day alike, this weighs every month alike).
struct MeansOfMonths {
  Mean g, s, r, rn, rs;
};

// The figures over all the months, gathered from each month's figures as they are worked out.
class MonthTotals {
 public:
  // The same `reference` and `seeing` as the series'.
  MonthTotals(const ReferenceSeries* reference, const SeeingFilter* seeing);
  // The figures of the next month of the series (each month once, in the series' order).
  void add(const MonthFigures& month);
  const MonthFigures& all_days() const { return all_days_.figures(); }
  const MeansOfMonths& means_of_months() const { return means_; }

 private:
  FigureCounter all_days_;
  MeansOfMonths means_;
};

}  // namespace spotentry::analysis
