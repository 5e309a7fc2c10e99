// The 13-month smoothed mean, the standard tapered running mean of monthly values: centred on a
// month, over it and the six months on each side, the two end months weighted 1/24 and the
// eleven inside 1/12.
#pragma once

#include <optional>
#include <span>
#include <vector>

namespace spotentry::analysis {

// `monthly` holds consecutive months, nothing where a month has no value. A month gets a
// smoothed value when it and the six months on each side all have one; so a series needs 13
// consecutive months or more to give any.
std::vector<std::optional<double>> smoothed_13_months(
    std::span<const std::optional<double>> monthly);

}  // namespace spotentry::analysis
