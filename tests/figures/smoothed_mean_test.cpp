// The 13-month smoothed mean against sums worked out by hand: the end months weigh half.
#include "figures/smoothed_mean.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>

namespace spotentry::analysis {
namespace {

using Window = std::array<std::optional<double>, SMOOTHING_MONTHS>;

TEST(SmoothedMean, TheEndMonthsWeighHalf) {
  // The values 1 to 13, but the first month is 25: (25 + 13) / 2 + (2 + ... + 12) = 19 + 77 =
  // 96, over 12 gives 8 (an even mean of the 13 would give 115 / 13).
  Window window;
  for (std::size_t i = 0; i < window.size(); ++i) window[i] = i == 0 ? 25.0 : i + 1.0;
  const std::optional<double> smoothed = smoothed_13_centre(window);
  ASSERT_TRUE(smoothed);
  EXPECT_DOUBLE_EQ(*smoothed, 8.0);
}

TEST(SmoothedMean, AMonthWithoutAValueGivesNone) {
  for (const std::size_t gap : {std::size_t{0}, std::size_t{6}, std::size_t{12}}) {
    Window window;
    window.fill(10.0);
    EXPECT_EQ(smoothed_13_centre(window), 10.0);
    window[gap] = std::nullopt;
    EXPECT_EQ(smoothed_13_centre(window), std::nullopt) << gap;
  }
}

}  // namespace
}  // namespace spotentry::analysis
