/*
 * Runs the count checks on ready-made day records and judges them by what the operator would
 * notice: the status line, the bell, the pause and the cursor. The first test calls the checks
 * once for each record and entered field. The second calls them twice on one screen, since a
 * warning can only clear where an earlier call left it.
 */
#include "entry/count_checks.h"

#include <gtest/gtest.h>

#include <string>

#include "common/text.h"
#include "console/prompts.h"
#include "support/day_counts.h"
#include "support/test_console.h"

namespace spotentry {
namespace {

using testing::day_counts;

// Built anew for each case, so bells, pauses and status text start fresh and the counts can be
// compared exactly.
struct Entry {
  testing::TestConsole t{""};
  Entry() {
    t.screen.set_window(ENTRY_WINDOW_TOP, ENTRY_WINDOW_BOTTOM);
    // A known cursor row inside the window, so a case can tell that a warning on the status line
    // leaves the cursor's row as it was.
    t.screen.locate(7, 1);
  }
  std::string status() { return trim(t.screen.row_text(STATUS_ROW)); }
};

TEST(CountChecks, EachFieldRunsTheChecksItTakesPartIn) {
  const struct {
    const char* what;
    // A count of -1 is not given: with g 4, w 3 and sg 9 but no s or ng, neither the Wolf sum nor
    // the group sum can be checked.
    DayRecord record;
    // Picks the checks to run: ng 2 with ns 0 warns for NS but stays silent for SS.
    FieldCode field;
    const char* message;  // the last one shown
    // Shows a warning that a later one has overwritten: g 2, s 20, w 5, ng 1, sg 0 fails both 10 x
    // 2 + 20 = 40 and 1 + 0 = 2, so it rings twice.
    unsigned long bells;
  } cases[] = {
      {"groups disagree", day_counts(1, -1, -1, 1, 1), FieldCode::NG, "Group count error!", 1},
      {"spots disagree", day_counts(-1, 1, -1, -1, -1, 1, 1), FieldCode::SS, "Spot count error!",
       1},
      {"W is not 10g + s", day_counts(1, 1, 1), FieldCode::W, "Wolf number error!", 1},
      {"a spotless day", day_counts(0, 0, 0, 0, 0, 0, 0), FieldCode::G, "", 0},
      {"the group field runs two checks", day_counts(2, 20, 5, 1, 0), FieldCode::G,
       "Group count error!", 2},
      {"a count not given silences its checks", day_counts(4, -1, 3, -1, 9), FieldCode::G, "", 0},
      {"spots without groups", day_counts(0, 5, 5), FieldCode::S, "Spots without groups!", 1},
      {"groups without spots", day_counts(2, 0, 20), FieldCode::G, "Groups without spots!", 1},
      {"fewer spots than groups", day_counts(4, 3, 43), FieldCode::S, "Fewer spots than groups!",
       1},
      {"groups without spots in the north", day_counts(-1, -1, -1, 2, -1, 0), FieldCode::NS,
       "North: groups without spots!", 1},
      {"fewer spots than groups in the south", day_counts(-1, -1, -1, -1, 3, -1, 2), FieldCode::SG,
       "South: fewer spots than groups!", 1},
      {"the north's check is not the south's field", day_counts(-1, -1, -1, 2, -1, 0),
       FieldCode::SS, "", 0},
  };
  for (const auto& c : cases) {
    Entry e;
    check_counts_of(e.t.console, c.record, c.field);
    EXPECT_EQ(e.status(), c.message) << c.what;
    EXPECT_EQ(e.t.screen.bell_count(), c.bells) << c.what;
    EXPECT_EQ(e.t.pause.count, static_cast<int>(c.bells)) << c.what;
    EXPECT_EQ(e.t.screen.cursor_row(), 7) << c.what;
  }
}

// The observer mends a count: the warning about it goes, silently; one about something else
// stays.
TEST(CountChecks, AWarningClearsOnceItsCountsAgree) {
  const struct {
    // In the first pair g 3 against 1 + 1 warns, and sg 2 mends it, as 1 + 2 = 3.
    DayRecord wrong, mended;
    FieldCode field;
    const char* warning;
  } cases[] = {
      {day_counts(3, -1, -1, 1, 1), day_counts(3, -1, -1, 1, 2), FieldCode::SG,
       "Group count error!"},
      {day_counts(0, 5, 5), day_counts(1, 5, 15), FieldCode::S, "Spots without groups!"},
      {day_counts(-1, -1, -1, 2, -1, 0), day_counts(-1, -1, -1, 2, -1, 3), FieldCode::NS,
       "North: groups without spots!"},
      {day_counts(-1, -1, -1, -1, 3, -1, 2), day_counts(-1, -1, -1, -1, 2, -1, 2), FieldCode::SG,
       "South: fewer spots than groups!"},
  };
  for (const auto& c : cases) {
    Entry e;
    check_counts_of(e.t.console, c.wrong, c.field);
    // Without the warning on screen, the empty status expected below would prove nothing.
    ASSERT_EQ(e.status(), c.warning);
    check_counts_of(e.t.console, c.mended, c.field);
    EXPECT_EQ(e.status(), "") << c.warning;
    // Still the one bell of the first call: clearing adds none.
    EXPECT_EQ(e.t.screen.bell_count(), 1u) << c.warning;
  }

  Entry other;
  show_status(other.t.console, "Invalid U.T.!");
  // These counts agree (10 x 3 + 30 = 60), so only a message of the checks' own could be cleared
  // here.
  check_counts_of(other.t.console, day_counts(3, 30, 60), FieldCode::G);
  EXPECT_EQ(other.status(), "Invalid U.T.!");
  check_counts_of(other.t.console, day_counts(3, 30, 60), FieldCode::S);
  EXPECT_EQ(other.status(), "Invalid U.T.!");
}

}  // namespace
}  // namespace spotentry
