// The figures observers send each month: days observed, mean counts, the relative number, the
// hemispheric numbers and their asymmetry, and the personal k factor against a reference.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "figures/k_methods.h"
#include "figures/reference_series.h"
#include "format/rules.h"
#include "reading/observed_month.h"

namespace spotentry::analysis {

// A mean over the days that give the value.
struct Mean {
  double sum = 0;
  int days = 0;
  void add(double value) {
    sum += value;
    ++days;
  }
  // The days of another mean, as if added one by one (exact: the values are whole numbers).
  void add(const Mean& other) {
    sum += other.sum;
    days += other.days;
  }
  std::optional<double> value() const {
    if (days == 0) return std::nullopt;
    return sum / days;
  }
};

// The pairs k is worked out from: the reference number and the observer's number of each day
// that gives both above 0 (with a daily reference), or of each month (with a monthly one: the
// month's number against the month's mean R).
struct KPairs {
  std::vector<double> reference, observed;
  void add(double reference_number, double observed_number) {
    reference.push_back(reference_number);
    observed.push_back(observed_number);
  }
  // The pairs of another, after these.
  void add(const KPairs& other) {
    reference.insert(reference.end(), other.reference.begin(), other.reference.end());
    observed.insert(observed.end(), other.observed.begin(), other.observed.end());
  }
  int count() const { return static_cast<int>(observed.size()); }
  std::optional<KEstimate> estimate(KMethod method) const {
    return estimate_k(method, reference, observed);
  }
  // The sample standard deviation of the ratios reference / observed; none below 2 pairs.
  std::optional<double> ratio_sd() const;
};

struct MonthFigures {
  int days_observed = 0;
  int spotless_days = 0;    // days whose relative number is 0
  int hemisphere_days = 0;  // days that give all four hemisphere counts
  Mean g, s, r, ng, sg, ns, ss, rn, rs;
  // Sums of R_N and R_S over the days that give both, for the asymmetry.
  double both_rn = 0, both_rs = 0;
  // Only when a reference is given: k = reference / R, and with a hemispheric reference
  // k_north = reference N / R_N and k_south = reference S / R_S.
  std::optional<KPairs> k, k_north, k_south;
  // With a monthly reference k is taken from the months (the month's number against its mean R);
  // reference_month is the month's number (in the figures of a single month).
  bool k_from_months = false;
  std::optional<double> reference_month;

  // (R_N - R_S) / (R_N + R_S) over the days that give both; none when their sum is 0.
  std::optional<double> asymmetry() const;
};

// R = 10g + s, or the typed W when g or s is not given; nothing when neither is there.
inline std::optional<int> relative_number(const DayValues& day) {
  return spotentry::relative_number(day.g, day.s, day.w);
}
// R_N = 10 ng + ns and R_S = 10 sg + ss.
inline std::optional<int> northern_number(const DayValues& day) {
  if (day.ng && day.ns) return 10 * *day.ng + *day.ns;
  return std::nullopt;
}
inline std::optional<int> southern_number(const DayValues& day) {
  if (day.sg && day.ss) return 10 * *day.sg + *day.ss;
  return std::nullopt;
}

// The seeing codes a day must have for its k ratio to count (compared without regard to case).
class SeeingFilter {
 public:
  // "E,G": codes separated by commas; nothing when a code is empty.
  static std::optional<SeeingFilter> parse(const std::string& codes);
  bool accepts(const std::string& seeing) const;
  std::string text() const;  // "E,G"

 private:
  std::set<std::string> codes_;
};

// Adds days to figures; the figures over several months are those of all their days together.
class FigureCounter {
 public:
  // Without `reference` no k is worked out; `seeing` may be null (every day counts for k). A
  // daily reference gives k from the days (from add() of a day or of a month), a monthly one
  // from the months (from add() of a month only).
  FigureCounter(const ReferenceSeries* reference, const SeeingFilter* seeing);
  void add(const ObservedMonth& month);
  // The figures of one month that a counter of the same reference and seeing worked out from
  // that month alone: the same as add() of the month, without going over its days again.
  void add_figures(const MonthFigures& month);
  const MonthFigures& figures() const { return figures_; }

 private:
  // Adds the day's pairs for k from a daily reference.
  void add_k_pairs(const MonthKey& month, const DayValues& day);

  const ReferenceSeries* reference_;
  const SeeingFilter* seeing_;
  int months_ = 0;  // added whole
  MonthFigures figures_;
};

// A month with its figures.
struct MonthSummary {
  const ObservedMonth& month;
  MonthFigures figures;
  std::optional<double> smoothed_r;  // the 13-month smoothed mean R, when the months give it
};

}  // namespace spotentry::analysis
