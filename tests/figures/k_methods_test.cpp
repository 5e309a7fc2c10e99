// k by each method against values worked out by hand. The three days that count give the ratios
// 2, 1.5 and 1.5 (R 20, 30, 45 against W 10, 20, 30); the days beside them (W 0, R 0, R
// missing) must be left out by every method.
#include "figures/k_methods.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

namespace spotentry::analysis {
namespace {

const std::vector<double> REFERENCE = {20, 12, 30, 0, -1, 45};
const std::vector<double> RAW = {10, 0, 20, 5, 8, 30};

struct MethodCase {
  KMethod method;
  double k, se;
};

class KMethodsTest : public testing::TestWithParam<MethodCase> {};

TEST_P(KMethodsTest, KAndItsErrorMatchTheHandWorkedValues) {
  const MethodCase& c = GetParam();
  const std::optional<KEstimate> estimate = estimate_k(c.method, REFERENCE, RAW);
  ASSERT_TRUE(estimate);
  EXPECT_EQ(estimate->method, c.method);
  EXPECT_EQ(estimate->days, 3);
  EXPECT_NEAR(estimate->k, c.k, 1e-12);
  ASSERT_TRUE(estimate->se && estimate->relative_se);
  EXPECT_NEAR(*estimate->se, c.se, 1e-12);
  EXPECT_NEAR(*estimate->relative_se, c.se / c.k, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Methods, KMethodsTest,
    testing::Values(
        // (2 x 1.5 x 1.5)^(1/3); the log ratios ln 2, ln 1.5, ln 1.5 have sd / sqrt(3) =
        // ln(4/3) / 3, k's relative error.
        MethodCase{KMethod::Geometric, std::cbrt(4.5), std::cbrt(4.5) * std::log(4.0 / 3) / 3},
        // 5/3; deviations 1/3, -1/6, -1/6 give sd sqrt(1/12), and sd / sqrt(3) = 1/6.
        MethodCase{KMethod::Mean, 5.0 / 3, 1.0 / 6},
        // 95 / 60; residuals R - kW of 25/6, -10/6, -15/6: sqrt(950/36 / 6) / mean W of 20.
        MethodCase{KMethod::Ratio, 95.0 / 60, std::sqrt(950.0 / 216) / 20}));

TEST(KMethods, LogRatiosGiveTheGeometricMeansSpread) {
  const std::optional<LogRatios> logs = log_ratios(REFERENCE, RAW);
  ASSERT_TRUE(logs);
  EXPECT_EQ(logs->days, 3);
  EXPECT_NEAR(logs->mean, std::log(4.5) / 3, 1e-12);
  ASSERT_TRUE(logs->sd);
  EXPECT_NEAR(*logs->sd, std::log(4.0 / 3) / std::sqrt(3.0), 1e-12);
}

TEST(KMethods, OneDayGivesKWithoutAnErrorAndNoDayGivesNothing) {
  const std::vector<double> one_reference = {30, 7}, one_raw = {20, 0};
  const std::vector<double> none_reference = {0, -1}, none_raw = {10, 10};
  for (const KMethod method : K_METHODS) {
    const std::optional<KEstimate> one = estimate_k(method, one_reference, one_raw);
    ASSERT_TRUE(one) << k_method_name(method);
    EXPECT_NEAR(one->k, 1.5, 1e-12) << k_method_name(method);
    EXPECT_EQ(one->days, 1);
    EXPECT_FALSE(one->se);
    EXPECT_FALSE(one->relative_se);
    EXPECT_FALSE(estimate_k(method, none_reference, none_raw)) << k_method_name(method);
  }
  EXPECT_FALSE(log_ratios(none_reference, none_raw));
}

TEST(KMethods, TheMethodsDifferWhenTheRatiosSpread) {
  // The mean of the ratios is never below their geometric mean; the ratio of sums leans to the
  // days of high counts. A fault that computes one method for another shows here.
  const std::optional<KEstimate> geometric = estimate_k(KMethod::Geometric, REFERENCE, RAW);
  const std::optional<KEstimate> mean = estimate_k(KMethod::Mean, REFERENCE, RAW);
  const std::optional<KEstimate> ratio = estimate_k(KMethod::Ratio, REFERENCE, RAW);
  EXPECT_LT(geometric->k, mean->k);
  EXPECT_LT(ratio->k, geometric->k);
}

TEST(KMethods, NamesReadBackAndOthersAreRefused) {
  for (const KMethod method : K_METHODS) {
    EXPECT_EQ(parse_k_method(k_method_name(method)), method);
  }
  EXPECT_EQ(k_method_name(KMethod::Geometric), "geometric");
  for (const char* name : {"", "all", "Geometric", "ratios", "mean "}) {
    EXPECT_FALSE(parse_k_method(name)) << name;
  }
}

TEST(KMethods, DaysOfDifferentLengthsAreRefused) {
  const std::vector<double> reference = {1, 2}, raw = {1};
  EXPECT_THROW(estimate_k(KMethod::Mean, reference, raw), std::invalid_argument);
  EXPECT_THROW(log_ratios(reference, raw), std::invalid_argument);
}

}  // namespace
}  // namespace spotentry::analysis
