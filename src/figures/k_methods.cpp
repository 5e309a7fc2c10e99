/*
 * Estimates the factor k that brings raw numbers to the reference, with its standard error, by one
 * of three methods. estimate_k checks that the two lists match in length and passes them to the
 * method chosen; the geometric one goes through log_ratios, which can also be called alone. The
 * methods use the same pairs, those with both numbers above 0, and give nothing when there are
 * none.
 */
#include "figures/k_methods.h"

#include <cmath>
#include <stdexcept>
#include <vector>

#include "figures/log_exp.h"
#include "figures/spread.h"

namespace spotentry::analysis {

namespace {

// Indexed by the value of KMethod, so the order here must follow the enum's.
constexpr std::array<std::string_view, 3> NAMES = {"geometric", "mean", "ratio"};

void check_lengths(std::span<const double> reference, std::span<const double> raw) {
  if (reference.size() != raw.size()) {
    throw std::invalid_argument("the reference and raw numbers are not of the same days");
  }
}

// A raw 0 cannot be divided by and a reference of 0 has no logarithm. NaN fails the comparison
// too.
bool both_positive(double reference, double raw) {
  return reference > 0 && raw > 0;
}

// k is a quotient of positive numbers here, so it can be divided by.
KEstimate with_relative(KEstimate estimate) {
  if (estimate.se) estimate.relative_se = *estimate.se / estimate.k;
  return estimate;
}

// The mean is taken over logarithms, so ratios of 0.5 and 2 balance out to k = 1, where their
// plain mean is 1.25. An error of the mean logarithm is, to first order, a relative error of k, so
// the relative one comes first and se follows from it.
KEstimate geometric(const LogRatios& logs) {
  KEstimate estimate{KMethod::Geometric, natural_exp(logs.mean), {}, {}, logs.days};
  if (logs.sd) {
    estimate.relative_se = *logs.sd / std::sqrt(static_cast<double>(logs.days));
    estimate.se = estimate.k * *estimate.relative_se;
  }
  return estimate;
}

std::optional<KEstimate> mean_of_ratios(std::span<const double> reference,
                                        std::span<const double> raw) {
  Spread ratios;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (both_positive(reference[i], raw[i])) ratios.add(reference[i] / raw[i]);
  }
  if (ratios.n == 0) return std::nullopt;
  KEstimate estimate{KMethod::Mean, ratios.mean, {}, {}, ratios.n};
  if (const std::optional<double> sd = ratios.sd()) {
    estimate.se = *sd / std::sqrt(static_cast<double>(ratios.n));
  }
  return with_relative(estimate);
}

// Days with high numbers weigh more: references 60 and 20 against raw 100 and 50 give 80 / 150 =
// 0.533, where the mean of the ratios is 0.5.
std::optional<KEstimate> ratio_of_sums(std::span<const double> reference,
                                       std::span<const double> raw) {
  double sum_reference = 0, sum_raw = 0;
  int days = 0;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (!both_positive(reference[i], raw[i])) continue;
    sum_reference += reference[i];
    sum_raw += raw[i];
    ++days;
  }
  if (days == 0) return std::nullopt;
  KEstimate estimate{KMethod::Ratio, sum_reference / sum_raw, {}, {}, days};
  // A single pair leaves no scatter to measure, and days - 1 would be a zero divisor.
  if (days >= 2) {
    double residuals = 0;
    for (std::size_t i = 0; i < raw.size(); ++i) {
      if (!both_positive(reference[i], raw[i])) continue;
      const double residual = reference[i] - estimate.k * raw[i];
      residuals += residual * residual;
    }
    const double mean_raw = sum_raw / days;
    // In the example above the residuals are 6.67 and -6.67, their squares add up to 88.9, and the
    // root of 88.9 / 2 over the mean raw number 75 gives se = 0.089.
    estimate.se = std::sqrt(residuals / (static_cast<double>(days) * (days - 1))) / mean_raw;
  }
  return with_relative(estimate);
}

}  // namespace

std::optional<KMethod> parse_k_method(std::string_view name) {
  for (const KMethod method : K_METHODS) {
    if (k_method_name(method) == name) return method;
  }
  return std::nullopt;
}

std::string_view k_method_name(KMethod method) {
  return NAMES[static_cast<std::size_t>(method)];
}

std::optional<LogRatios> log_ratios(std::span<const double> reference,
                                    std::span<const double> raw) {
  check_lengths(reference, raw);
  std::vector<double> ratios;
  ratios.reserve(raw.size());
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (both_positive(reference[i], raw[i])) ratios.push_back(reference[i] / raw[i]);
  }
  if (ratios.empty()) return std::nullopt;
  // Works in place: from here on the vector holds logarithms, not ratios.
  natural_logs(ratios);
  Spread logs;
  for (const double value : ratios) logs.add(value);
  return LogRatios{logs.n, logs.mean, logs.sd()};
}

std::optional<KEstimate> estimate_k(KMethod method, std::span<const double> reference,
                                    std::span<const double> raw) {
  // Checked before the switch because the mean and ratio methods index the reference by the length
  // of raw without a check of their own.
  check_lengths(reference, raw);
  switch (method) {
    case KMethod::Geometric: {
      const std::optional<LogRatios> logs = log_ratios(reference, raw);
      if (!logs) return std::nullopt;
      return geometric(*logs);
    }
    case KMethod::Mean:
      return mean_of_ratios(reference, raw);
    case KMethod::Ratio:
      return ratio_of_sums(reference, raw);
  }
  return std::nullopt;
}

}  // namespace spotentry::analysis
