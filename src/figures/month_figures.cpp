#include "figures/month_figures.h"

#include <cmath>

#include "common/text.h"

namespace spotentry::analysis {

void KFactor::add(double ratio) {
  // Welford's running mean and sum of squares.
  ++days;
  const double delta = ratio - mean;
  mean += delta / days;
  squares += delta * (ratio - mean);
}

std::optional<double> KFactor::mean_value() const {
  if (days == 0) return std::nullopt;
  return mean;
}

std::optional<double> KFactor::sd() const {
  if (days < 2) return std::nullopt;
  return std::sqrt(squares / (days - 1));
}

std::optional<double> MonthFigures::asymmetry() const {
  if (both_rn + both_rs <= 0) return std::nullopt;
  return (both_rn - both_rs) / (both_rn + both_rs);
}

std::optional<int> relative_number(const DayValues& day) {
  if (day.g && day.s) return 10 * *day.g + *day.s;
  if (day.w && *day.w >= 0) return *day.w;  // -1 stands for a Wolf number not given
  return std::nullopt;
}

std::optional<int> northern_number(const DayValues& day) {
  if (day.ng && day.ns) return 10 * *day.ng + *day.ns;
  return std::nullopt;
}

std::optional<int> southern_number(const DayValues& day) {
  if (day.sg && day.ss) return 10 * *day.sg + *day.ss;
  return std::nullopt;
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

FigureCounter::FigureCounter(const ReferenceLookup* reference, const SeeingFilter* seeing)
    : reference_(reference), seeing_(seeing) {
  if (reference_) figures_.k.emplace();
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
  if (reference_ && r && *r > 0 && (!seeing_ || seeing_->accepts(day.seeing))) {
    const std::optional<double> reference = (*reference_)(month, day.day);
    if (reference && *reference > 0) f.k->add(*reference / *r);
  }
}

void FigureCounter::add(const ObservedMonth& month) {
  for (const auto& [number, day] : month.days) add(month.key, day);
}

}  // namespace spotentry::analysis
