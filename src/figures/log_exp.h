// The natural logarithm and exponential, worked out here rather than taken from the math
// library: the program then loads no math library at start (docs/performance.md). Both are
// accurate to a few units in the last place over the numbers the figures meet.
#pragma once

#include <span>

namespace spotentry::analysis {

// ln(x) for x > 0; NaN for x <= 0 or NaN.
double natural_log(double x);
// Each value replaced by its natural_log, to the same last digit, several at once: faster over
// many values than one call each.
void natural_logs(std::span<double> values);
// e^x; 0 far below and infinity far above the range of doubles.
double natural_exp(double x);

}  // namespace spotentry::analysis
