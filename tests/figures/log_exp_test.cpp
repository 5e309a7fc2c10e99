// The program's own logarithm and exponential against the C library's, over the whole range
// the k factors and their logs can take and out to the ends of the doubles.
#include "figures/log_exp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace spotentry::analysis {
namespace {

TEST(LogExp, AgreeWithTheLibraryToAFewUnitsInTheLastPlace) {
  for (const double x : {1e-300, 4.9e-324, 1e-10, 0.001, 0.5, 0.70710678, 0.7072, 1.0, 1.0 + 1e-12,
                         1.41421356, 1.5, 2.0, 3.0, 10.0, 96.7, 1e10, 1.7e308}) {
    EXPECT_NEAR(natural_log(x), std::log(x), 4e-16 * std::max(1.0, std::fabs(std::log(x)))) << x;
  }
  for (const double x : {-700.0, -20.0, -1.0, -0.3465, -1e-9, 0.0, 1e-9, 0.3466, 0.5, 1.0, 2.5,
                         20.0, 300.0, 709.7}) {
    EXPECT_NEAR(natural_exp(x) / std::exp(x), 1.0, 1e-15) << x;
  }
}

TEST(LogExp, EachUndoesTheOther) {
  for (double x = 0.01; x < 100; x *= 1.37) {
    EXPECT_NEAR(natural_exp(natural_log(x)) / x, 1.0, 1e-15) << x;
  }
}

TEST(LogExp, TheEndsOfTheirRanges) {
  EXPECT_TRUE(std::isnan(natural_log(0)));
  EXPECT_TRUE(std::isnan(natural_log(-1)));
  EXPECT_TRUE(std::isnan(natural_log(std::numeric_limits<double>::quiet_NaN())));
  EXPECT_EQ(natural_log(std::numeric_limits<double>::infinity()),
            std::numeric_limits<double>::infinity());
  EXPECT_EQ(natural_exp(800), std::numeric_limits<double>::infinity());
  EXPECT_EQ(natural_exp(-800), 0);
  EXPECT_TRUE(std::isnan(natural_exp(std::numeric_limits<double>::quiet_NaN())));
}

// Many at once give what one at a time gives, to the last bit: in whole runs of normal values,
// in runs broken by a value outside them (0, below 0, subnormal, infinite, NaN), and in the
// short tail after the last whole run.
TEST(LogExp, ManyAtOnceAreEachOneAlone) {
  std::vector<double> values;
  for (double x = 0.013; x < 3000; x *= 1.0173) values.push_back(x);
  const double odd[] = {0.0,
                        -2.0,
                        4.9e-324,
                        1e-310,
                        std::numeric_limits<double>::infinity(),
                        std::numeric_limits<double>::quiet_NaN(),
                        1.7e308};
  for (std::size_t i = 0; i < std::size(odd); ++i)
    values.insert(values.begin() + 11 * i + 3, odd[i]);
  values.push_back(0.5);  // a tail of fewer than a run
  std::vector<double> logs = values;
  natural_logs(logs);
  for (std::size_t i = 0; i < values.size(); ++i) {
    const double alone = natural_log(values[i]);
    if (std::isnan(alone)) {
      EXPECT_TRUE(std::isnan(logs[i])) << values[i];
    } else {
      EXPECT_EQ(logs[i], alone) << values[i];
    }
  }
}

}  // namespace
}  // namespace spotentry::analysis
