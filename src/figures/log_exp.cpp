#include "figures/log_exp.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <limits>

namespace spotentry::analysis {

namespace {

constexpr double LN2 = 0.6931471805599453094;
// ln 2 in two parts, the first with few enough digits that n times it is exact for any n here.
constexpr double LN2_HIGH = 6.93147180369123816490e-01;
constexpr double LN2_LOW = 1.90821492927058770002e-10;
constexpr double SQRT_HALF = 0.7071067811865475244;

// 1/27, 1/25, ..., 1/3, the series' factors in the order they are used: worked out once here
// rather than by a division each in every call (the same correctly rounded quotients).
constexpr std::array<double, 13> ODD_RECIPROCALS = [] {
  std::array<double, 13> reciprocals{};
  for (int i = 0; i < 13; ++i) reciprocals[i] = 1.0 / (27 - 2 * i);
  return reciprocals;
}();

// 2^n for the exponents of normal doubles, built from its bits.
double power_of_two(int n) {
  return std::bit_cast<double>(static_cast<std::uint64_t>(n + 1023) << 52);
}

// ln x for a normal x: x = m * 2^e with m in [1, 2), moved to [sqrt(1/2), sqrt(2)) so that t
// below is small; ln m = 2 atanh t = 2 (t + t^3/3 + t^5/5 + ...), t = (m - 1) / (m + 1),
// |t| < 0.172: the terms up to t^27 bring it within a unit in the last place. The steps are
// apart so that natural_logs can take several through the series side by side.
struct LogParts {
  double exponent_log;  // e ln 2
  double t;
};

// `scaled`: x was multiplied by 2^scaled to make it normal.
LogParts log_parts(double x, int scaled = 0) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
  int exponent = static_cast<int>((bits >> 52) & 0x7ff) - 1023 - scaled;
  double m = std::bit_cast<double>((bits & 0x000fffffffffffffULL) | 0x3ff0000000000000ULL);
  if (m > 2 * SQRT_HALF) {
    m /= 2;
    ++exponent;
  }
  return {exponent * LN2, (m - 1) / (m + 1)};
}

double log_of_parts(const LogParts& parts, double series) {
  return parts.exponent_log + 2 * parts.t * (1 + series);
}

double log_of_parts(const LogParts& parts) {
  const double t2 = parts.t * parts.t;
  double sum = 0;
  for (const double reciprocal : ODD_RECIPROCALS) sum = (sum + reciprocal) * t2;
  return log_of_parts(parts, sum);
}

bool is_normal_positive(double x) {
  return x >= std::numeric_limits<double>::min() && x <= std::numeric_limits<double>::max();
}

}  // namespace

double natural_log(double x) {
  if (!(x > 0)) return std::numeric_limits<double>::quiet_NaN();
  if (x == std::numeric_limits<double>::infinity()) return x;
  if (x < std::numeric_limits<double>::min()) {  // subnormal: scale it into the normal range
    return log_of_parts(log_parts(x * 0x1p54, 54));
  }
  return log_of_parts(log_parts(x));
}

void natural_logs(std::span<double> values) {
  // Eight series side by side: each step of one waits on its last, the eight do not wait on
  // each other.
  constexpr std::size_t SIDE_BY_SIDE = 8;
  std::size_t i = 0;
  for (; i + SIDE_BY_SIDE <= values.size(); i += SIDE_BY_SIDE) {
    const std::span<double> run = values.subspan(i, SIDE_BY_SIDE);
    if (!std::all_of(run.begin(), run.end(), is_normal_positive)) {
      for (double& value : run) value = natural_log(value);
      continue;
    }
    std::array<LogParts, SIDE_BY_SIDE> parts;
    std::array<double, SIDE_BY_SIDE> t2, sum{};
    for (std::size_t j = 0; j < SIDE_BY_SIDE; ++j) {
      parts[j] = log_parts(run[j]);
      t2[j] = parts[j].t * parts[j].t;
    }
    // Unrolled whole, so that the sums stay in registers from step to step.
#pragma GCC unroll 13
    for (const double reciprocal : ODD_RECIPROCALS) {
#pragma GCC unroll 8
      for (std::size_t j = 0; j < SIDE_BY_SIDE; ++j) sum[j] = (sum[j] + reciprocal) * t2[j];
    }
    for (std::size_t j = 0; j < SIDE_BY_SIDE; ++j) run[j] = log_of_parts(parts[j], sum[j]);
  }
  for (; i < values.size(); ++i) values[i] = natural_log(values[i]);
}

double natural_exp(double x) {
  if (x != x) return x;
  if (x > 709.78) return std::numeric_limits<double>::infinity();
  if (x < -708.39) return 0;
  // x = n ln 2 + r with |r| <= ln 2 / 2, e^x = 2^n e^r; e^r by its series to r^18.
  const double n = static_cast<double>(static_cast<long>(x / LN2 + (x < 0 ? -0.5 : 0.5)));
  const double r = (x - n * LN2_HIGH) - n * LN2_LOW;
  double term = 1, sum = 1;
  for (int k = 1; k <= 18; ++k) {
    term *= r / k;
    sum += term;
  }
  const int exponent = static_cast<int>(n);
  if (exponent > 1023) return sum * 2 * power_of_two(exponent - 1);  // 2^1024 is no double
  return sum * power_of_two(exponent);
}

}  // namespace spotentry::analysis
