#include "entry/count_checks.h"

#include <gtest/gtest.h>

#include "common/text.h"
#include "console/prompts.h"
#include "support/test_console.h"

namespace spotentry {
namespace {

struct CheckCase {
  int total, first, second;
  bool warns;
};

// (g, ng, sg) for the groups and (s, ns, ss) for the spots follow the same rule.
class SumCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(SumCheck, WarnsOnlyWhenAllAreGivenAndTheSumDiffers) {
  const auto& c = GetParam();
  const auto a = static_cast<std::int16_t>(c.total);
  const auto b = static_cast<std::int16_t>(c.first);
  const auto d = static_cast<std::int16_t>(c.second);
  EXPECT_EQ(groups_disagree(a, b, d), c.warns);
  EXPECT_EQ(spots_disagree(a, b, d), c.warns);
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
  EXPECT_EQ(
      wolf_number_disagrees(static_cast<std::int16_t>(c.total), static_cast<std::int16_t>(c.first),
                            static_cast<std::int16_t>(c.second)),
      c.warns);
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

TEST(CountCheckMessages, GoToTheStatusLineWithBellAndPause) {
  struct Case {
    void (*check)(Console&, std::int16_t, std::int16_t, std::int16_t);
    const char* message;
  };
  for (const Case c :
       {Case{check_group_count, "Group count error!"}, Case{check_spot_count, "Spot count error!"},
        Case{check_wolf_number, "Wolf number error!"}}) {
    testing::TestConsole t("");
    t.screen.set_window(ENTRY_WINDOW_TOP, ENTRY_WINDOW_BOTTOM);
    t.screen.locate(7, 1);
    c.check(t.console, 1, 1, 1);
    EXPECT_EQ(trim(t.screen.row_text(STATUS_ROW)), c.message);
    EXPECT_EQ(t.screen.bell_count(), 1u);
    EXPECT_EQ(t.pause.count, 1);
    EXPECT_EQ(t.screen.cursor_row(), 7);

    testing::TestConsole quiet("");
    c.check(quiet.console, 0, 0, 0);
    EXPECT_EQ(quiet.screen.bell_count(), 0u) << c.message;
    EXPECT_EQ(trim(quiet.screen.row_text(STATUS_ROW)), "");
  }
}

}  // namespace
}  // namespace spotentry
