// The median of a day's scaled values, found without branching on the values: the network's
// clipping takes the median and the median absolute deviation of some 100 values for every date
// of every round, and a selection that branches on them mispredicts about every second step.
#pragma once

#include <span>

namespace spotentry::analysis {

// The median of at least one value (the mean of the two middle ones of an even count); the
// values are put out of order. Any way of selecting gives the same number to the last digit.
double median_of(std::span<double> values);

}  // namespace spotentry::analysis
