// The figures observers send each month: days observed, mean counts, the relative number, the
// hemispheric numbers and their asymmetry, and the personal k factor against a reference.
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>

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
  std::optional<double> value() const {
    if (days == 0) return std::nullopt;
    return sum / days;
  }
};

// The ratios reference / R of the days that give one.
struct KFactor {
  int days = 0;
  double mean = 0;
  double squares = 0;  // sum of squared differences from the mean (running)
  void add(double ratio);
  std::optional<double> mean_value() const;
  // The sample standard deviation; needs two days.
  std::optional<double> sd() const;
};

struct MonthFigures {
  int days_observed = 0;
  int spotless_days = 0;    // days whose relative number is 0
  int hemisphere_days = 0;  // days that give all four hemisphere counts
  Mean g, s, r, ng, sg, ns, ss, rn, rs;
  // Sums of R_N and R_S over the days that give both, for the asymmetry.
  double both_rn = 0, both_rs = 0;
  std::optional<KFactor> k;  // only when a reference is given

  // (R_N - R_S) / (R_N + R_S) over the days that give both; none when their sum is 0.
  std::optional<double> asymmetry() const;
};

// R = 10g + s, or the typed W when g or s is not given; nothing when neither is there.
std::optional<int> relative_number(const DayValues& day);
// R_N = 10 ng + ns and R_S = 10 sg + ss.
std::optional<int> northern_number(const DayValues& day);
std::optional<int> southern_number(const DayValues& day);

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

// The reference number of a day of a month, when there is one.
using ReferenceLookup = std::function<std::optional<double>(const MonthKey&, int day)>;

// Adds days to figures; the figures over several months are those of all their days together.
class FigureCounter {
 public:
  // Without `reference` no k is worked out; `seeing` may be null (every day counts for k).
  FigureCounter(const ReferenceLookup* reference, const SeeingFilter* seeing);
  void add(const MonthKey& month, const DayValues& day);
  void add(const ObservedMonth& month);
  const MonthFigures& figures() const { return figures_; }

 private:
  const ReferenceLookup* reference_;
  const SeeingFilter* seeing_;
  MonthFigures figures_;
};

// A month with its figures.
struct MonthSummary {
  ObservedMonth month;
  MonthFigures figures;
};

}  // namespace spotentry::analysis
