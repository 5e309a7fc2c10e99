#include "figures/smoothed_mean.h"

namespace spotentry::analysis {

std::vector<std::optional<double>> smoothed_13_months(
    std::span<const std::optional<double>> monthly) {
  constexpr std::size_t HALF = 6;
  std::vector<std::optional<double>> smoothed(monthly.size());
  for (std::size_t centre = HALF; centre + HALF < monthly.size(); ++centre) {
    double sum = 0;
    bool whole = true;
    for (std::size_t i = centre - HALF; i <= centre + HALF && whole; ++i) {
      whole = monthly[i].has_value();
      if (whole) sum += *monthly[i] * (i == centre - HALF || i == centre + HALF ? 0.5 : 1.0);
    }
    if (whole) smoothed[centre] = sum / 12;
  }
  return smoothed;
}

}  // namespace spotentry::analysis
