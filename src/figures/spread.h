// The mean and sample standard deviation of values added one by one (Welford's running sums,
// which lose nothing to the cancellation of a sum of squares).
#pragma once

#include <cmath>
#include <optional>

namespace spotentry::analysis {

struct Spread {
  int n = 0;
  double mean = 0, squares = 0;
  void add(double value) {
    ++n;
    const double delta = value - mean;
    mean += delta / n;
    squares += delta * (value - mean);
  }
  // None below 2 values.
  std::optional<double> sd() const {
    if (n < 2) return std::nullopt;
    return std::sqrt(squares / (n - 1));
  }
};

}  // namespace spotentry::analysis
