/*
 * Sums the window with its two end months halved, so that the weights add up to the 12 it divides
 * by.
 */
#include "figures/smoothed_mean.h"

namespace spotentry::analysis {

std::optional<double> smoothed_13_centre(
    std::span<const std::optional<double>, SMOOTHING_MONTHS> months) {
  double sum = 0;
  for (std::size_t i = 0; i < months.size(); ++i) {
    if (!months[i]) return std::nullopt;
    sum += *months[i] * (i == 0 || i + 1 == months.size() ? 0.5 : 1.0);
  }
  return sum / 12;
}

}  // namespace spotentry::analysis
