/*
 * Pins down the arithmetic and calendar rules that decide whether a day's values are consistent,
 * using tables of inputs and expected verdicts. The sum and Wolf number suites share one case type
 * and run one assertion body per row; the other tests loop over local tables and stream the
 * failing input. Throughout the count tables a negative value means a count that was not given,
 * which silences the check instead of entering the arithmetic.
 */
#include "format/rules.h"

#include <gtest/gtest.h>

#include <string>

namespace spotentry {
namespace {

// For the Wolf number cases, total is the Wolf number, first the groups and second the spots, so
// swapping the last two changes the verdict.
struct CheckCase {
  long total, first, second;
  bool warns;
};

// (g, ng, sg) for the groups and (s, ns, ss) for the spots follow the same rule.
class SumCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(SumCheck, WarnsOnlyWhenAllAreGivenAndTheSumDiffers) {
  const auto& c = GetParam();
  EXPECT_EQ(groups_disagree(c.total, c.first, c.second), c.warns);
  EXPECT_EQ(spots_disagree(c.total, c.first, c.second), c.warns);
}

// In {5, 2, -3} the sum would be -1, yet nothing is reported because one part is negative. The
// last row adds up to 65534, so the sum needs more than 16 bits.
INSTANTIATE_TEST_SUITE_P(Cases, SumCheck,
                         ::testing::Values(CheckCase{5, 2, 3, false}, CheckCase{5, 2, 2, true},
                                           CheckCase{0, 0, 0, false}, CheckCase{5, -1, 9, false},
                                           CheckCase{-1, 2, 2, false}, CheckCase{5, 2, -3, false},
                                           CheckCase{32767, 32767, 0, false},
                                           CheckCase{32767, 32767, 32767, true}));

class WolfCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(WolfCheck, WarnsWhenTheWolfNumberIsNotTenGroupsPlusSpots) {
  const auto& c = GetParam();
  EXPECT_EQ(wolf_number_disagrees(c.total, c.first, c.second), c.warns);
}

// 57 agrees with 3 groups and 27 spots, as 10 x 3 + 27 = 57. The largest 16-bit value is still
// reachable: 10 x 3276 + 7 = 32767.
INSTANTIATE_TEST_SUITE_P(Cases, WolfCheck,
                         ::testing::Values(CheckCase{57, 3, 27, false}, CheckCase{58, 3, 27, true},
                                           CheckCase{0, 0, 0, false}, CheckCase{-1, 3, 27, false},
                                           CheckCase{57, -3, 27, false},
                                           CheckCase{57, 3, -1, false},
                                           CheckCase{32767, 3276, 7, false},
                                           // 10 x 3277 + 32766 is 65536, which is 0 in 16 bits.
                                           CheckCase{0, 3277, 32766, true},
                                           CheckCase{32767, 3277, 0, true}));

// Two groups with no spots also means fewer spots than groups, so the zero case has to take
// precedence over the general comparison.
TEST(ImpossibleCounts, SpotsAndGroupsThatNoSkyShows) {
  const struct {
    long groups, spots;
    ImpossibleCounts found;
  } cases[] = {
      {0, 0, ImpossibleCounts::NONE},
      {1, 1, ImpossibleCounts::NONE},
      {3, 27, ImpossibleCounts::NONE},
      {0, 5, ImpossibleCounts::SPOTS_WITHOUT_GROUPS},
      {2, 0, ImpossibleCounts::GROUPS_WITHOUT_SPOTS},
      {4, 3, ImpossibleCounts::FEWER_SPOTS_THAN_GROUPS},
      {-1, 5, ImpossibleCounts::NONE},
      {2, -1, ImpossibleCounts::NONE},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(impossible_counts(c.groups, c.spots), c.found) << c.groups << " " << c.spots;
  }
}

// The entry screen and check hold a day to the clock and the calendar alike.
TEST(TimeAndDayRules, TimesOfDayAndDaysOfTheMonth) {
  // Hours and minutes are limited separately: 2959 fails on its hour, 1260 on its minutes.
  // Midnight is 0000, never 2400.
  const struct {
    const char* four;
    bool time_of_day;
  } times[] = {
      {"0000", true},  {"2359", true},   {"2400", false}, {"2959", false},
      {"3000", false}, {"1260", false},  {"0960", false}, {"12a0", false},
      {"930", false},  {"09300", false}, {"", false},
  };
  for (const auto& t : times) EXPECT_EQ(is_time_of_day(t.four), t.time_of_day) << t.four;

  // February 29 covers the century rule: 1900 is no leap year, 2000 is.
  const struct {
    int day;
    MonthKey month;
    bool of_month;
  } days[] = {
      {29, {1996, 2}, true},  {29, {1997, 2}, false}, {29, {1900, 2}, false},
      {29, {2000, 2}, true},  {30, {2000, 2}, false}, {31, {2026, 11}, false},
      {30, {2026, 11}, true}, {31, {2026, 12}, true}, {0, {2026, 12}, false},
  };
  for (const auto& d : days) {
    EXPECT_EQ(is_day_of_month(d.day, d.month), d.of_month)
        << d.day << " " << d.month.month << "/" << d.month.year;
  }
}

}  // namespace
}  // namespace spotentry
