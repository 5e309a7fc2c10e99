// The 13-month smoothed mean, the standard tapered running mean of monthly values: centred on a
// month, over it and the six months on each side, the two end months weighted 1/24 and the
// eleven inside 1/12.
#pragma once

#include <cstddef>
#include <optional>
#include <span>

namespace spotentry::analysis {

inline constexpr std::size_t SMOOTHING_MONTHS = 13;

// The smoothed value of the middle one of 13 consecutive months; nothing when any of them has no
// value (so a month has one only with its six months on each side).
std::optional<double> smoothed_13_centre(
    std::span<const std::optional<double>, SMOOTHING_MONTHS> months);

}  // namespace spotentry::analysis
