#include "figures/month_figures.h"

#include <cmath>

#include "common/text.h"
#include "format/rules.h"

namespace spotentry::analysis {

std::optional<double> KPairs::ratio_sd() const {
  // The mean method's standard error is sd / sqrt(n).
  const std::optional<KEstimate> mean = estimate(KMethod::Mean);
  if (!mean || !mean->se) return std::nullopt;
  return *mean->se * std::sqrt(static_cast<double>(mean->days));
}

std::optional<double> MonthFigures::asymmetry() const {
  if (both_rn + both_rs <= 0) return std::nullopt;
  return (both_rn - both_rs) / (both_rn + both_rs);
}

std::optional<SeeingFilter> SeeingFilter::parse(const std::string& codes) {
  SeeingFilter filter;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = codes.find(',', start);
    const std::string code = upper_case(trim(codes.substr(start, comma - start)));
    if (code.empty()) return std::nullopt;
    filter.codes_.insert(code);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return filter;
}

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
  figures_.k.emplace();
  figures_.k_from_months = !reference_->daily();
  if (reference_->hemispheric()) {
    figures_.k_north.emplace();
    figures_.k_south.emplace();
  }
}

void FigureCounter::add(const MonthKey& month, const DayValues& day) {
  MonthFigures& f = figures_;
  ++f.days_observed;
  const auto add_count = [](Mean& mean, const std::optional<int>& count) {
    if (count) mean.add(*count);
  };
  add_count(f.g, day.g);
  add_count(f.s, day.s);
  add_count(f.ng, day.ng);
  add_count(f.sg, day.sg);
  add_count(f.ns, day.ns);
  add_count(f.ss, day.ss);
  const std::optional<int> r = relative_number(day);
  add_count(f.r, r);
  if (r && *r == 0) ++f.spotless_days;
  const std::optional<int> rn = northern_number(day);
  const std::optional<int> rs = southern_number(day);
  add_count(f.rn, rn);
  add_count(f.rs, rs);
  if (rn && rs) {
    ++f.hemisphere_days;
    f.both_rn += *rn;
    f.both_rs += *rs;
  }
  if (!reference_ || !reference_->daily() || (seeing_ && !seeing_->accepts(day.seeing))) return;
  const auto add_pair = [](std::optional<KPairs>& k, const std::optional<double>& reference,
                           const std::optional<int>& observed) {
    if (k && reference && *reference > 0 && observed && *observed > 0)
      k->add(*reference, *observed);
  };
  add_pair(f.k, reference_->number(month, day.day), r);
  add_pair(f.k_north, reference_->north(month, day.day), rn);
  add_pair(f.k_south, reference_->south(month, day.day), rs);
}

void FigureCounter::add(const ObservedMonth& month) {
  const bool monthly = reference_ && !reference_->daily();
  Mean month_r;
  month.days.for_each([&](const DayValues& day) {
    add(month.key, day);
    if (monthly) {
      if (const std::optional<int> r = relative_number(day)) month_r.add(*r);
    }
  });
  if (!monthly) return;
  const std::optional<double> number = reference_->month_number(month.key);
  // The month's number belongs to the figures of that month alone.
  figures_.reference_month = ++months_ == 1 ? number : std::nullopt;
  const std::optional<double> mean_r = month_r.value();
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
  figures_.reference_month = ++months_ == 1 ? month.reference_month : std::nullopt;
}

}  // namespace spotentry::analysis
