#include "format/rules.h"

#include <gtest/gtest.h>

#include <string>

namespace spotentry {
namespace {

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

INSTANTIATE_TEST_SUITE_P(Cases, WolfCheck,
                         ::testing::Values(CheckCase{57, 3, 27, false}, CheckCase{58, 3, 27, true},
                                           CheckCase{0, 0, 0, false}, CheckCase{-1, 3, 27, false},
                                           CheckCase{57, -3, 27, false},
                                           CheckCase{57, 3, -1, false},
                                           CheckCase{32767, 3276, 7, false},
                                           // 10 x 3277 + 32766 is 65536, which is 0 in 16 bits.
                                           CheckCase{0, 3277, 32766, true},
                                           CheckCase{32767, 3277, 0, true}));

// The entry screen still takes hours to 29 and any day to 31; check holds a report to the clock
// and the calendar.
TEST(TimeAndDayRules, CheckIsStricterThanTheEntryScreen) {
  const struct {
    const char* four;
    bool time_of_day, entry_time;
  } times[] = {
      {"0000", true, true},    {"2359", true, true},   {"2400", false, true},
      {"2959", false, true},   {"3000", false, false}, {"1260", false, false},
      {"0960", false, false},  {"12a0", false, false}, {"930", false, false},
      {"09300", false, false}, {"", false, false},
  };
  for (const auto& t : times) {
    EXPECT_EQ(is_time_of_day(t.four), t.time_of_day) << t.four;
    EXPECT_EQ(is_entry_time(t.four), t.entry_time) << t.four;
  }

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
  for (const int day : {1, 29, 31}) EXPECT_TRUE(is_day_of_any_month(day)) << day;
  for (const int day : {0, -1, 32}) EXPECT_FALSE(is_day_of_any_month(day)) << day;
}

}  // namespace
}  // namespace spotentry
