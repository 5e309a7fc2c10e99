/*
 * Runs ask_yes_no, show_status and refuse against a console whose keys come from a script. The
 * script drives a TestConsole; after the call the tests read back the answer, the screen, the
 * cursor, the bell and pause counts and the keys left over. The question tests write the prompt
 * first, because the answer is edited at the default letter the cursor has just passed. The status
 * tests share a fixture whose window, cursor and colour differ from a new screen's, so state that
 * is not put back shows up.
 */
#include "console/prompts.h"

#include <gtest/gtest.h>

#include <string>

#include "support/edit_answer.h"
#include "support/test_console.h"

namespace spotentry {
namespace {

using testing::answer_of;
using testing::TestConsole;

constexpr int QUESTION_ROW = 7;
const std::string QUESTION = "Numeric substitution? Y";

struct YesNoCase {
  std::string name;
  std::string script;
  std::string expected;  // or <Esc>, <Up>: how the answer ended
};

// GoogleTest finds this through the argument's namespace and names the case in a failure instead
// of dumping the struct's bytes.
void PrintTo(const YesNoCase& c, std::ostream* os) {
  *os << c.name;
}

class AskYesNo : public ::testing::TestWithParam<YesNoCase> {};

TEST_P(AskYesNo, ReturnsTheFirstCharacterUpperCased) {
  const YesNoCase& c = GetParam();
  TestConsole t(c.script);
  t.screen.locate(QUESTION_ROW, 1);
  t.screen.write(QUESTION);  // the cursor stands just right of the default letter

  EXPECT_EQ(answer_of(ask_yes_no(t.console)), c.expected);

  // Nothing left over means the answer ended on the script's last key. The cursor must then start
  // row 8, after Esc and Up as well as after Enter.
  EXPECT_EQ(t.keys.remaining(), 0u);
  EXPECT_EQ(t.screen.cursor_row(), QUESTION_ROW + 1);
  EXPECT_EQ(t.screen.cursor_column(), 1);
  // The question itself is never touched.
  EXPECT_EQ(t.screen.row_text(QUESTION_ROW, 1, 22), "Numeric substitution? ");
}

// A first typed key replaces the default, so a lone blank leaves an empty answer. <Right> keeps
// the Y and steps past it, so <BS> deletes it and n takes its place.
INSTANTIATE_TEST_SUITE_P(
    Answers, AskYesNo,
    ::testing::Values(YesNoCase{"EnterTakesTheDefault", "<Enter>", "Y"},
                      YesNoCase{"DownTakesTheDefault", "<Down>", "Y"},
                      YesNoCase{"WordNo", "no<Enter>", "N"},
                      YesNoCase{"WordYes", "yes<Enter>", "Y"},
                      YesNoCase{"OtherWordGivesItsFirstLetter", "maybe<Enter>", "M"},
                      YesNoCase{"UpperCaseStaysAsTyped", "N<Enter>", "N"},
                      YesNoCase{"DigitAsTyped", "1<Enter>", "1"},
                      YesNoCase{"SignAsTyped", "-<Enter>", "-"},
                      YesNoCase{"DefaultDeletedGivesNothing", "<Del><Enter>", ""},
                      YesNoCase{"BlankTypedGivesNothing", " <Enter>", ""},
                      YesNoCase{"Esc", "<Esc>", "<Esc>"}, YesNoCase{"Up", "<Up>", "<Up>"},
                      YesNoCase{"EditingTheDefault", "<Right><BS>n<Enter>", "N"}),
    [](const auto& info) { return info.param.name; });

// A yes/no question is answered only by keys pressed once it is shown.
TEST(AskYesNo, KeysTypedAheadNeverAnswerIt) {
  // The n and the first <Enter> are typed ahead and dropped; the second <Enter> takes the default,
  // so the answer is Y and not N.
  TestConsole t("<Ahead>n<Ahead><Enter><Enter>");
  t.screen.locate(QUESTION_ROW, 1);
  t.screen.write(QUESTION);
  EXPECT_EQ(answer_of(ask_yes_no(t.console)), "Y");
  EXPECT_EQ(t.keys.remaining(), 0u);
}

TEST(AskYesNo, TypedFirstKeyBlanksTheRestOfTheRow) {
  TestConsole t("n<Enter>");
  t.screen.locate(QUESTION_ROW, 1);
  // Fills all 80 columns, so the check can tell blanked cells from untouched ones: 22 of question,
  // the n, 56 blanks and the mark.
  t.screen.write(std::string(79, '-') + "!");
  t.screen.locate(QUESTION_ROW, 1);
  t.screen.write(QUESTION);

  EXPECT_EQ(ask_yes_no(t.console).text, "N");
  // Columns 23 to 79 are blanked; column 80 is not touched.
  EXPECT_EQ(t.screen.row_text(QUESTION_ROW),
            "Numeric substitution? n" + std::string(56, ' ') + "!");
}

struct StatusFixture : ::testing::Test {
  TestConsole t{""};
  void SetUp() override {
    t.screen.set_window(5, 20);
    // Comes after set_window, which moves the cursor to the window's top row.
    t.screen.locate(12, 34);
    t.screen.set_colour(LIGHT_MAGENTA, BLACK);
  }
  std::string status_line() const { return t.screen.row_text(STATUS_ROW); }
  void expect_cursor_and_colour_kept() const {
    EXPECT_EQ(t.screen.cursor_row(), 12);
    EXPECT_EQ(t.screen.cursor_column(), 34);
    EXPECT_EQ(t.screen.colour(), make_colour(LIGHT_MAGENTA, BLACK));
    EXPECT_EQ(t.screen.window_top(), 5);
    EXPECT_EQ(t.screen.window_bottom(), 20);
  }
};

TEST_F(StatusFixture, MessageRingsPausesAndKeepsTheCursor) {
  show_status(t.console, "Group count error!");
  EXPECT_EQ(status_line(), "Group count error!" + std::string(62, ' '));
  EXPECT_EQ(t.screen.bell_count(), 1u);
  EXPECT_EQ(t.pause.count, 1);
  expect_cursor_and_colour_kept();
}

TEST_F(StatusFixture, ShorterMessageLeavesNothingOfTheLongerOne) {
  // A mark in column 80 shows that messages use 79 columns: 13 characters, 66 blanks, then the
  // mark still in place.
  t.screen.locate(STATUS_ROW, 80);
  t.screen.write("#");
  t.screen.locate(12, 34);
  show_status(t.console, "Wolf number error!");
  show_status(t.console, "Invalid date!");
  EXPECT_EQ(status_line(), "Invalid date!" + std::string(66, ' ') + "#");
  EXPECT_EQ(t.screen.bell_count(), 2u);
  EXPECT_EQ(t.pause.count, 2);
  expect_cursor_and_colour_kept();
}

TEST_F(StatusFixture, OneBlankClearsWithoutBellOrPause) {
  show_status(t.console, "Spot count error!");
  show_status(t.console, " ");
  EXPECT_EQ(status_line(), std::string(80, ' '));
  // Both counts come from the first message; the single blank adds nothing to them.
  EXPECT_EQ(t.screen.bell_count(), 1u);
  EXPECT_EQ(t.pause.count, 1);
  expect_cursor_and_colour_kept();
}

TEST_F(StatusFixture, EmptyMessageIsNotTheClearingMessage) {
  show_status(t.console, "");
  EXPECT_EQ(status_line(), std::string(80, ' '));
  EXPECT_EQ(t.screen.bell_count(), 1u);
  EXPECT_EQ(t.pause.count, 1);
}

TEST_F(StatusFixture, LeavesTheEntryWindowWhateverWindowWasInForce) {
  t.screen.set_full_window();
  // Row 24 lies below the window that show_status leaves in force, yet the cursor must return
  // there.
  t.screen.locate(24, 3);
  show_status(t.console, "Invalid U.T.!");
  EXPECT_EQ(t.screen.window_top(), 5);
  EXPECT_EQ(t.screen.window_bottom(), 20);
  EXPECT_EQ(t.screen.cursor_row(), 24);
  EXPECT_EQ(t.screen.cursor_column(), 3);
}

TEST_F(StatusFixture, StaysOnItsRowAndNothingElseMoves) {
  // The status line lies outside the window; nothing around it may scroll or be written.
  for (int row = 1; row <= Screen::ROWS; ++row) {
    t.screen.locate(row, 1);
    t.screen.write("row " + std::to_string(row));
  }
  t.screen.locate(12, 34);
  // Longer than the row, so it must be cut at 79 characters rather than wrap onto the next row.
  const std::string long_message(100, 'x');
  show_status(t.console, long_message);
  for (int row = 1; row <= Screen::ROWS; ++row) {
    if (row == STATUS_ROW) continue;
    // Padding gives one-digit rows six characters too: row 5 compares with "row 5 ".
    EXPECT_EQ(t.screen.row_text(row, 1, 6), ("row " + std::to_string(row) + "  ").substr(0, 6))
        << "row " << row;
  }
  EXPECT_EQ(status_line(), std::string(79, 'x') + " ");
}

TEST_F(StatusFixture, KeysPressedDuringThePauseAreLeftWaiting) {
  TestConsole typed("<Ahead>x");
  show_status(typed.console, "Group count error!");
  EXPECT_EQ(typed.keys.remaining(), 1u);
}

// A refusal throws away what was typed meanwhile; the keys pressed later stay.
TEST_F(StatusFixture, ARefusalDropsTheKeysTypedAhead) {
  // The 9 and <Enter> are typed ahead and dropped; the 7 is not, so it is the next key read.
  TestConsole typed("<Ahead>9<Ahead><Enter>7");
  refuse(typed.console, "Invalid date!");
  EXPECT_EQ(typed.screen.row_text(STATUS_ROW, 1, 13), "Invalid date!");
  EXPECT_EQ(typed.screen.bell_count(), 1u);
  EXPECT_EQ(typed.keys.remaining(), 1u);
  EXPECT_EQ(typed.keys.wait(), Key::character('7'));
}

}  // namespace
}  // namespace spotentry
