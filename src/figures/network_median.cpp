#include "figures/network_median.h"

#include <algorithm>
#include <limits>

namespace spotentry::analysis {

namespace {

// Below this many values a sort costs less than another partition.
constexpr std::size_t SORTED_BELOW = 13;

// The k-th smallest value (from 0) of `values`, a three-way quickselect: each partition moves
// every value by the same steps whatever it is, and only counts how many went in front.
double kth_smallest(std::span<double> values, std::size_t k) {
  while (values.size() >= SORTED_BELOW) {
    const std::size_t n = values.size();
    const double a = values[0], b = values[n / 2], c = values[n - 1];
    const double pivot = std::max(std::min(a, b), std::min(std::max(a, b), c));  // their median
    std::size_t below = 0;
    for (double& place : values) {
      const double value = place;
      place = values[below];
      values[below] = value;
      below += value < pivot;
    }
    if (k < below) {
      values = values.first(below);
      continue;
    }
    std::size_t through = below;  // then the values equal to the pivot, at least the pivot itself
    for (std::size_t i = below; i < n; ++i) {
      const double value = values[i];
      values[i] = values[through];
      values[through] = value;
      through += value == pivot;
    }
    if (k < through) return pivot;
    values = values.subspan(through);
    k -= through;
  }
  std::sort(values.begin(), values.end());
  return values[k];
}

}  // namespace

double median_of(std::span<double> values) {
  const std::size_t half = values.size() / 2;
  const double upper = kth_smallest(values, half);
  if (values.size() % 2) return upper;
  // The value before it in order: the largest under it when `half` values are under it, else
  // another copy of it.
  std::size_t under = 0;
  double largest_under = std::numeric_limits<double>::lowest();
  for (const double value : values) {
    under += value < upper;
    largest_under = std::max(largest_under, value < upper ? value : largest_under);
  }
  const double lower = under >= half ? largest_under : upper;
  return (lower + upper) / 2;
}

}  // namespace spotentry::analysis
