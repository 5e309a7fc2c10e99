/*
 * Checks the screen on which days are typed: title, month and heading rows above the entry window,
 * and the columns where the fields begin. The drawing tests prepare a ProgramState, call
 * draw_entry_screen on a test console and read the rows back. state_with_order sets the field
 * order, which the heading row must follow.
 */
#include "entry/entry_screen.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/text.h"
#include "flow/program_state.h"
#include "support/screen_picture.h"
#include "support/test_console.h"

namespace spotentry {
namespace {

ProgramState state_with_order(const std::vector<FieldCode>& codes) {
  ProgramState state;
  set_start_up_values(state);
  state.profile.observer_id = "ABCD";
  state.month_year_text = "JANUARY 1996";
  int slot = 0;
  // Slots count from 1, so the number is raised before each store. NFIELDS then equals the last
  // slot filled, or 0 for an empty list.
  for (const FieldCode code : codes) state.profile.field_order.slot(++slot) = code;
  state.profile.field_order.NFIELDS = slot;
  return state;
}

using enum FieldCode;

TEST(EntryScreen, DrawsTitleMonthAndStandardHeadingsAboveTheEntryWindow) {
  testing::TestConsole t("");
  // Old text on the screen must be gone after the drawing; the picture below has no place for it.
  t.screen.write("left over from the questionnaire");
  ProgramState state;
  set_start_up_values(state);
  state.profile.observer_id = "AB  ";
  state.month_year_text = "JANUARY 1996";
  draw_entry_screen(t.console, state.profile, state.month_year_text);

  EXPECT_EQ(testing::screen_picture(t.screen),
            testing::picture({
                "",
                "AB         <ESC> = Exit (at day only)    <UP ARROW> = Go Back",
                "JANUARY 1996",
                "|Day|  see |  UT  |   g  |   s  |   W  |  ng  |  sg  |  ns  |  ss  |",
                "^",
            }));
  EXPECT_EQ(t.screen.window_top(), 5);
  EXPECT_EQ(t.screen.window_bottom(), 20);
}

struct HeadingCase {
  // Becomes part of the test's name, where GoogleTest takes only letters, digits and underscores.
  const char* what;
  std::vector<FieldCode> order;
  const char* headings;
};

class EntryScreenHeadings : public ::testing::TestWithParam<HeadingCase> {};

TEST_P(EntryScreenHeadings, FollowTheFieldOrder) {
  testing::TestConsole t("");
  const ProgramState state = state_with_order(GetParam().order);
  draw_entry_screen(t.console, state.profile, state.month_year_text);
  const std::string headings = GetParam().headings;
  // The expected text is padded to the full 80 columns, so anything stray to the right of the last
  // heading fails too.
  EXPECT_EQ(t.screen.row_text(4), headings + std::string(80 - headings.size(), ' '));
}

INSTANTIATE_TEST_SUITE_P(
    Orders, EntryScreenHeadings,
    ::testing::Values(
        HeadingCase{"day_alone", {DAY}, "|Day|"},
        HeadingCase{"own_order_with_placeholder_last",
                    {DAY, G, S, W, UT, SEE, NG, SG, NS, SS, OTHER},
                    "|Day|   g  |   s  |   W  |  UT  |  see |  ng  |  sg  |  ns  |  ss  | **** |"},
        // A second DAY has no heading, so the later headings stand seven columns left.
        HeadingCase{"day_in_a_later_slot", {DAY, UT, DAY, G}, "|Day|  UT  |   g  |"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(EntryScreen, WithNoFieldsAtAllShowsTheDayHeadingOnly) {
  testing::TestConsole t("");
  ProgramState state = state_with_order({});
  draw_entry_screen(t.console, state.profile, state.month_year_text);
  EXPECT_EQ(trim(t.screen.row_text(4)), "|Day|");
}

// The values follow 7 x slot - 6. The five characters of "|Day|" end at column 5, so slot 2's cell
// starts at column 6 and its third column is 8.
TEST(EntryScreen, EntryColumnsLieOnTheThirdColumnOfEachHeadingCell) {
  EXPECT_EQ(entry_column(2), 8);
  EXPECT_EQ(entry_column(6), 36);
  EXPECT_EQ(entry_column(11), 71);
}

}  // namespace
}  // namespace spotentry
