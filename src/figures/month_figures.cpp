/*
 * Turns observed days into running figures: sums and day counts for each kind of count, and pairs
 * of reference and observed numbers from which k is estimated. A counter is set up with an
 * optional reference series and seeing filter, then fed either whole months of days or figures
 * counted before, and both ways add to the same totals. With a daily reference each day can give a
 * pair; with a monthly one the month's mean R gives a single pair.
 */
#include "figures/month_figures.h"

#include <cmath>

#include "common/text.h"
#include "format/rules.h"

namespace spotentry::analysis {

std::optional<double> KPairs::ratio_sd() const {
  // The mean method's standard error is sd / sqrt(n).
  const std::optional<KEstimate> mean = estimate(KMethod::Mean);
  if (!mean || !mean->se) return std::nullopt;
  // Multiplying by sqrt(n) undoes the division: daily ratios 1, 2 and 3 have se 0.577, and 0.577 *
  // sqrt(3) gives back their sd of 1.
  return *mean->se * std::sqrt(static_cast<double>(mean->days));
}

// North minus south over their total, from the days that give both: sums of 30 and 10 give 0.5.
// Without spots in either sum there is nothing to divide by, hence no value.
std::optional<double> MonthFigures::asymmetry() const {
  if (both_rn + both_rs <= 0) return std::nullopt;
  return (both_rn - both_rs) / (both_rn + both_rs);
}

// One empty code refuses the whole list, so "a,,b", "a," and an empty text all give nothing.
std::optional<SeeingFilter> SeeingFilter::parse(const std::string& codes) {
  SeeingFilter filter;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = codes.find(',', start);
    // At the last code comma is npos, and the huge length is cut by substr to the end of the text.
    const std::string code = upper_case(trim(codes.substr(start, comma - start)));
    if (code.empty()) return std::nullopt;
    filter.codes_.insert(code);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return filter;
}

// The day's code is trimmed and upper-cased just as parse does with the listed ones; otherwise "a"
// would miss "A".
bool SeeingFilter::accepts(const std::string& seeing) const {
  return codes_.count(upper_case(trim(seeing))) > 0;
}

std::string SeeingFilter::text() const {
  std::string text;
  for (const std::string& code : codes_) text += (text.empty() ? "" : ",") + code;
  return text;
}

FigureCounter::FigureCounter(const ReferenceSeries* reference, const SeeingFilter* seeing)
    : reference_(reference), seeing_(seeing) {
  if (!reference_) return;
  // A k that is left empty here stays empty: pairs are added only to those made now.
  figures_.k.emplace();
  figures_.k_from_months = !reference_->daily();
  if (reference_->hemispheric()) {
    figures_.k_north.emplace();
    figures_.k_south.emplace();
  }
}

namespace {

// A month's days counted in whole numbers: the counts of 31 days add up exactly, as their sums
// in the figures' doubles do, and whole numbers add faster day after day.
struct WholeMean {
  long sum = 0;
  int days = 0;
  void add(const std::optional<int>& value) {
    // A missing value adds no day, while a 0 does, so the mean is over the days that give the
    // value.
    if (!value) return;
    sum += *value;
    ++days;
  }
  Mean mean() const { return {static_cast<double>(sum), days}; }
};

struct DaySums {
  int days = 0, spotless = 0, hemisphere = 0;
  WholeMean g, s, r, ng, sg, ns, ss, rn, rs;
  long both_rn = 0, both_rs = 0;

  void add(const DayValues& day) {
    ++days;
    g.add(day.g);
    s.add(day.s);
    ng.add(day.ng);
    sg.add(day.sg);
    ns.add(day.ns);
    ss.add(day.ss);
    const std::optional<int> day_r = relative_number(day);
    r.add(day_r);
    if (day_r == 0) ++spotless;
    const std::optional<int> day_rn = northern_number(day);
    const std::optional<int> day_rs = southern_number(day);
    rn.add(day_rn);
    rs.add(day_rs);
    if (day_rn && day_rs) {
      ++hemisphere;
      both_rn += *day_rn;
      both_rs += *day_rs;
    }
  }

  void add_to(MonthFigures& f) const {
    f.days_observed += days;
    f.spotless_days += spotless;
    f.hemisphere_days += hemisphere;
    f.g.add(g.mean());
    f.s.add(s.mean());
    f.r.add(r.mean());
    f.ng.add(ng.mean());
    f.sg.add(sg.mean());
    f.ns.add(ns.mean());
    f.ss.add(ss.mean());
    f.rn.add(rn.mean());
    f.rs.add(rs.mean());
    f.both_rn += static_cast<double>(both_rn);
    f.both_rs += static_cast<double>(both_rs);
  }
};

}  // namespace

void FigureCounter::add_k_pairs(const MonthKey& month, const DayValues& day) {
  // The filter holds back only the day's k pairs; add has already counted the day in the sums.
  if (seeing_ && !seeing_->accepts(day.seeing)) return;
  MonthFigures& f = figures_;
  const auto add_pair = [](std::optional<KPairs>& k, const std::optional<double>& reference,
                           const std::optional<int>& observed) {
    if (k && reference && *reference > 0 && observed && *observed > 0)
      k->add(*reference, *observed);
  };
  add_pair(f.k, reference_->number(month, day.day), relative_number(day));
  add_pair(f.k_north, reference_->north(month, day.day), northern_number(day));
  add_pair(f.k_south, reference_->south(month, day.day), southern_number(day));
}

void FigureCounter::add(const ObservedMonth& month) {
  const bool daily = reference_ && reference_->daily();
  const bool monthly = reference_ && !reference_->daily();
  DaySums sums;
  month.days.for_each([&](const DayValues& day) {
    sums.add(day);
    if (daily) add_k_pairs(month.key, day);
  });
  sums.add_to(figures_);
  if (!monthly) return;
  const std::optional<double> number = reference_->month_number(month.key);
  // The month's number belongs to the figures of that month alone.
  figures_.reference_month = ++months_ == 1 ? number : std::nullopt;
  // This mean takes in days of every seeing, as the filter is not asked for a monthly reference.
  const std::optional<double> mean_r = sums.r.mean().value();
  if (number && *number > 0 && mean_r && *mean_r > 0) figures_.k->add(*number, *mean_r);
}

void FigureCounter::add_figures(const MonthFigures& month) {
  MonthFigures& f = figures_;
  f.days_observed += month.days_observed;
  f.spotless_days += month.spotless_days;
  f.hemisphere_days += month.hemisphere_days;
  for (Mean MonthFigures::*mean :
       {&MonthFigures::g, &MonthFigures::s, &MonthFigures::r, &MonthFigures::ng, &MonthFigures::sg,
        &MonthFigures::ns, &MonthFigures::ss, &MonthFigures::rn, &MonthFigures::rs}) {
    (f.*mean).add(month.*mean);
  }
  f.both_rn += month.both_rn;
  f.both_rs += month.both_rs;
  for (std::optional<KPairs> MonthFigures::*k :
       {&MonthFigures::k, &MonthFigures::k_north, &MonthFigures::k_south}) {
    if (f.*k && month.*k) (f.*k)->add(*(month.*k));
  }
  if (!reference_ || reference_->daily()) return;
  // Each call counts as one month: the first sets the number, and from the second on it is
  // cleared.
  figures_.reference_month = ++months_ == 1 ? month.reference_month : std::nullopt;
}

}  // namespace spotentry::analysis
