// An observer's personal reduction factor k, such that k times the observer's raw relative
// number W estimates a reference number R, worked out in one of three ways over the days that
// give both R and W above 0:
//   geometric  the geometric mean of the daily ratios R / W: log k = mean of log(R / W)
//              (the usual practice of the observing networks);
//   mean       the mean of the daily ratios R / W;
//   ratio      the ratio of the sums, sum R / sum W.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

namespace spotentry::analysis {

enum class KMethod { Geometric, Mean, Ratio };

// Every method, in the order the outputs list them.
inline constexpr std::array<KMethod, 3> K_METHODS = {KMethod::Geometric, KMethod::Mean,
                                                     KMethod::Ratio};

// "geometric", "mean" or "ratio"; nothing for any other name.
std::optional<KMethod> parse_k_method(std::string_view name);
std::string_view k_method_name(KMethod method);

// The daily log ratios log(R / W) (natural logarithms) over the days that give both above 0.
struct LogRatios {
  int days = 0;
  double mean = 0;
  std::optional<double> sd;  // the sample standard deviation (n - 1); none below 2 days
};
// Nothing when no day gives both above 0.
std::optional<LogRatios> log_ratios(std::span<const double> reference, std::span<const double> raw);

struct KEstimate {
  KMethod method = KMethod::Geometric;
  double k = 0;
  // The standard error of k, in k's own units (k is 1.52 +- se), for every method:
  //   geometric  k * sd(log ratios) / sqrt(n), the first-order error of exp(mean log ratio);
  //   mean       sd(ratios) / sqrt(n);
  //   ratio      sqrt(sum (R - k W)^2 / (n (n - 1))) / mean W, the spread of the daily ratios
  //              about k, each weighted by its W (the usual error of a ratio estimate).
  // None below 2 days.
  std::optional<double> se;
  // se / k, k's relative error; for the geometric method this is sd(log ratios) / sqrt(n)
  // itself, the standard error of log k.
  std::optional<double> relative_se;
  int days = 0;  // the days that give both R and W above 0
};

// k by `method` from R and W day by day: reference[i] and raw[i] are the same day; a value of 0
// or less (-1 stands for missing) leaves its day out. Nothing when no day is left. Throws
// std::invalid_argument when the two are not of the same length.
std::optional<KEstimate> estimate_k(KMethod method, std::span<const double> reference,
                                    std::span<const double> raw);

}  // namespace spotentry::analysis
