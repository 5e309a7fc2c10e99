#include "entry/count_checks.h"

#include <gtest/gtest.h>

#include "common/text.h"
#include "console/prompts.h"
#include "support/test_console.h"

namespace spotentry {
namespace {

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
