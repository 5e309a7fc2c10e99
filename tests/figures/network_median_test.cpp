// The day's median against the middle of the sorted values, over counts both sides of where the
// selection turns to a sort, with ties (spotless days: many zeros) and values all alike.
#include "figures/network_median.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace spotentry::analysis {
namespace {

double sorted_median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t half = values.size() / 2;
  return values.size() % 2 ? values[half] : (values[half - 1] + values[half]) / 2;
}

TEST(NetworkMedian, SmallTablesWorkedByHand) {
  struct Case {
    std::vector<double> values;
    double median;
  };
  const Case cases[] = {
      {{7}, 7},
      {{3, 1}, 2},
      {{5, 1, 3}, 3},
      {{4, 4, 4, 4}, 4},
      {{0, 0, 0, 9, 12, 0}, 0},
      {{0, 0, 0, 9, 12, 15}, 4.5},
      {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, 7.5},
      {{14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}, 7},
  };
  for (const Case& c : cases) {
    std::vector<double> values = c.values;
    EXPECT_EQ(median_of(values), c.median) << ::testing::PrintToString(c.values);
  }
}

TEST(NetworkMedian, EveryCountAndTieAgreesWithTheSortedMiddle) {
  std::mt19937 random(20261225);
  for (std::size_t n = 1; n <= 140; ++n) {
    for (const int distinct : {2, 5, 1000000}) {  // heavy ties, some, none
      std::vector<double> values(n);
      std::uniform_int_distribution<int> pick(0, distinct - 1);
      for (double& value : values) value = pick(random) * 1.37;
      std::vector<double> work = values;
      EXPECT_EQ(median_of(work), sorted_median(values)) << n << " values of " << distinct;
      std::sort(work.begin(), work.end());
      std::sort(values.begin(), values.end());
      EXPECT_EQ(work, values) << "the values were lost or changed, not only moved";
    }
  }
}

}  // namespace
}  // namespace spotentry::analysis
