// The 13-month smoothed mean against sums worked out by hand: the end months weigh half.
#include "figures/smoothed_mean.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace spotentry::analysis {
namespace {

TEST(SmoothedMean, TheEndMonthsWeighHalfAndTheCentreNeedsSixMonthsEachSide) {
  // Months 1 to 14 with the values 1 to 14, but month 1 is 25. Month 7 is the first centre:
  // (25 + 13) / 2 + (2 + ... + 12) = 19 + 77 = 96, over 12 gives 8 (an even mean of the 13
  // would give 115 / 13). Month 8: (2 + 14) / 2 + (3 + ... + 13) = 8 + 88 = 96, 8 again.
  std::vector<std::optional<double>> monthly;
  for (int month = 1; month <= 14; ++month) monthly.push_back(month == 1 ? 25.0 : month);
  const std::vector<std::optional<double>> smoothed = smoothed_13_months(monthly);
  ASSERT_EQ(smoothed.size(), 14u);
  for (std::size_t i = 0; i < 14; ++i) {
    if (i == 6 || i == 7) {
      ASSERT_TRUE(smoothed[i]) << i;
      EXPECT_DOUBLE_EQ(*smoothed[i], 8.0) << i;
    } else {
      EXPECT_FALSE(smoothed[i]) << i;
    }
  }
}

TEST(SmoothedMean, AMonthWithoutAValueBreaksEveryWindowThatHoldsIt) {
  std::vector<std::optional<double>> monthly(15, 10.0);
  monthly[13] = std::nullopt;  // reaches the windows centred on months 8 to 9 (indexes 7, 8)
  const std::vector<std::optional<double>> smoothed = smoothed_13_months(monthly);
  EXPECT_EQ(smoothed[6], 10.0);
  EXPECT_FALSE(smoothed[7]);
  EXPECT_FALSE(smoothed[8]);
  EXPECT_TRUE(smoothed_13_months(std::vector<std::optional<double>>(12, 5.0))[6] == std::nullopt);
}

}  // namespace
}  // namespace spotentry::analysis
