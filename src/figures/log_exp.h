// The natural logarithm and exponential, worked out here rather than taken from the math
// library: the program then loads no math library at start (docs/performance.md). Both are
// accurate to a few units in the last place over the numbers the figures meet.
#pragma once

namespace spotentry::analysis {

// ln(x) for x > 0; NaN for x <= 0 or NaN.
double natural_log(double x);
// e^x; 0 far below and infinity far above the range of doubles.
double natural_exp(double x);

}  // namespace spotentry::analysis
