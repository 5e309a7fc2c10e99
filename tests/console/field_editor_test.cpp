#include "console/field_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/text.h"
#include "console/keys.h"
#include "console/observing_keys.h"
#include "support/edit_answer.h"
#include "support/screen_picture.h"
#include "support/test_console.h"

namespace spotentry {
namespace {

using testing::answer_of;
using testing::ObservingKeys;
using testing::screen_picture;
using testing::TestConsole;

constexpr int EDIT_ROW = 10;
const std::uint8_t NORMAL = make_colour(LIGHT_GREY, BLACK);

// The screen after an edit on EDIT_ROW of an otherwise blank screen: the row as the edit left
// it, the cursor at the start of the next row.
std::string after_edit(const std::string& edit_row) {
  std::vector<std::string> rows(EDIT_ROW - 1);
  rows.push_back(edit_row);
  rows.push_back("^");
  return testing::picture(rows);
}

// The row as the caller leaves it: the prompt from column 1, the proposed value right after it,
// and the cursor on the value's first cell.
void show_field(Screen& screen, const std::string& prompt, const std::string& proposed,
                int row = EDIT_ROW) {
  screen.locate(row, 1);
  screen.write(prompt + proposed);
  screen.locate(row, static_cast<int>(prompt.size()) + 1);
}

struct EditCase {
  std::string name;
  std::string prompt;
  std::string proposed;
  EditArg edit_arg;
  std::string script;
  std::string expected_text;  // or <Esc>, <Up>: how the edit ended
  std::string expected_row;   // right-trimmed
  unsigned long expected_bells = 0;
};

void PrintTo(const EditCase& c, std::ostream* os) {
  *os << c.name;
}

class FieldEditorKeys : public ::testing::TestWithParam<EditCase> {};

TEST_P(FieldEditorKeys, LeavesTheRowAndReturnsTheAnswer) {
  const EditCase& c = GetParam();
  TestConsole t(c.script);
  show_field(t.screen, c.prompt, c.proposed);

  const std::string text = answer_of(edit_field(t.console, c.edit_arg));

  EXPECT_EQ(text, c.expected_text);
  // Every edit ends with a line end, in the normal colour, with no highlight left behind.
  EXPECT_EQ(screen_picture(t.screen), after_edit(c.expected_row));
  EXPECT_EQ(t.screen.bell_count(), c.expected_bells);
  EXPECT_EQ(t.keys.remaining(), 0u) << "the edit ended before the script did";
  EXPECT_EQ(t.screen.colour(), NORMAL);
  for (int column = 1; column <= Screen::COLUMNS; ++column) {
    EXPECT_EQ(t.screen.colour_at(EDIT_ROW, column), NORMAL) << "column " << column;
  }
}

std::string name_of(const ::testing::TestParamInfo<EditCase>& info) {
  return info.param.name;
}

const std::string P = "P= ";               // the field starts at column 4
const std::string TO_76(75, '.');          // a field starting at column 76
const std::string TO_78(77, '.');          // a field starting at column 78
const std::string AT_80 = TO_76 + "ABCD";  // the first blank right of it is past column 80

// Word fields (EditArg 0).
INSTANTIATE_TEST_SUITE_P(
    WordField, FieldEditorKeys,
    ::testing::Values(
        // Read-back and the ending keys.
        EditCase{"EnterKeepsTheProposedWord", P, "ABC DEF", 0, "<Enter>", "ABC", "P= ABC DEF"},
        EditCase{"DownReadsBackAsEnterDoes", P, "ABC", 0, "<Down>", "ABC", "P= ABC"},
        EditCase{"BlankStartCellTakesTheWordFurtherRight", P, "   AB CD", 0, "<Enter>", "AB",
                 "P=    AB CD"},
        EditCase{"AllBlankGivesNothing", P, "", 0, "<Enter>", "", "P="},
        EditCase{"WordThroughColumn80", TO_78, "ABC", 0, "<Enter>", "ABC", TO_78 + "ABC"},
        EditCase{"EscAfterTypingReturnsEsc", P, "ABC", 0, "xy<Esc>", "<Esc>", "P= xy"},
        EditCase{"UpAfterTypingReturnsUp", P, "ABC", 0, "xy<Up>", "<Up>", "P= xy"},
        EditCase{"NegativeArgumentIsAWordField", P, "AB CD", -5, "<Enter>", "AB", "P= AB CD"},
        // Replace-on-first-key, and an editing key first.
        EditCase{"PrintableFirstKeyBlanksThroughColumn79", P, "ABC DEF", 0, "xy<Enter>", "xy",
                 "P= xy"},
        EditCase{"BlankingLeavesColumn80", TO_78, "ABC", 0, "x<Enter>", "x", TO_78 + "x C"},
        EditCase{"RightFirstKeepsTheValue", P, "ABC", 0, "<Right>x<Enter>", "AxC", "P= AxC"},
        EditCase{"LeftAtTheStartKeepsTheValue", P, "ABC", 0, "<Left>x<Enter>", "xBC", "P= xBC"},
        EditCase{"HomeFirstKeepsTheValue", P, "ABC", 0, "<Home>x<Enter>", "xBC", "P= xBC"},
        EditCase{"UnhandledKeyFirstKeepsTheValue", P, "ABC", 0, "<Tab>x<Enter>", "xBC", "P= xBC",
                 1},
        EditCase{"InsertFirstKeepsTheValue", P, "ABC", 0, "<Ins>x<Enter>", "xABC", "P= xABC"},
        // Cursor keys.
        EditCase{"RightMovesOneColumn", P, "ABC", 0, "<Right><Right>x<Enter>", "ABx", "P= ABx"},
        EditCase{"LeftStopsAtTheStartColumn", P, "ABC", 0, "<Right><Left><Left>x<Enter>", "xBC",
                 "P= xBC"},
        EditCase{"EndGoesToTheFirstBlank", P, "ABC DEF", 0, "<End>x<Enter>", "ABCxDEF",
                 "P= ABCxDEF"},
        EditCase{"EndWithNoBlankGoesToColumn80", TO_78, "ABC", 0, "<End>x<Enter>", "ABx",
                 TO_78 + "ABx"},
        EditCase{"RightStopsAtColumn80", TO_78, "ABC", 0, "<End><Right>xy<Enter>", "ABy",
                 TO_78 + "ABy"},
        EditCase{"TypingAtColumn80StaysThere", TO_78, "", 0, "abcd<Enter>", "abd", TO_78 + "abd"},
        // Deleting.
        EditCase{"DeleteClosesUpTheWordOnly", P, "ABC DE", 0, "<Del><Enter>", "BC", "P= BC  DE"},
        EditCase{"DeleteOnABlankDoesNothing", P, "AB CD", 0, "<End><Del><Del>x<Enter>", "ABxCD",
                 "P= ABxCD"},
        EditCase{"BackspaceAtTheStartDeletesUnderTheCursor", P, "ABC", 0, "<BS><BS>x<Enter>", "x",
                 "P= x"},
        EditCase{"BackspaceDeletesLeftOfTheCursor", P, "ABC", 0, "<End><BS>x<Enter>", "ABx",
                 "P= ABx"},
        EditCase{"DeleteWithNoBlankBlanksColumn80", TO_76, "ABCDE", 0, "<Right><Del><Enter>",
                 "ACDE", TO_76 + "ACDE"},
        // Inserting.
        EditCase{"InsertUsesUpTheFirstBlank", P, "AB CD", 0, "<Ins>x<Enter>", "xABCD", "P= xABCD"},
        EditCase{"InsertOnABlankReplacesIt", P, "AB  CD", 0, "<End><Ins>x<Enter>", "ABx",
                 "P= ABx CD"},
        EditCase{"InsertStaysOnAcrossCursorKeys", P, "AB", 0, "<Ins><Right><Left><Right>x<Enter>",
                 "AxB", "P= AxB"},
        EditCase{"InsertTwiceIsOverwrite", P, "AB", 0, "<Ins><Ins>x<Enter>", "xB", "P= xB"},
        EditCase{"InsertWithNoBlankDropsColumn80", TO_76, "ABCDE", 0, "<Ins>x<Enter>", "xABCD",
                 TO_76 + "xABCD"},
        EditCase{"InsertAtColumn80ReplacesIt", TO_76, "ABCDE", 0, "<End><Ins>xy<Enter>", "ABCDy",
                 TO_76 + "ABCDy"},
        // Word jumps belong to fixed fields only.
        EditCase{"CtrlRightRingsTheBell", P, "ABC DEF", 0, "<C-Right>x<Enter>", "xBC", "P= xBC DEF",
                 1},
        EditCase{"CtrlLeftRingsTheBell", P, "ABC DEF", 0, "<Right><Right><C-Left>x<Enter>", "ABx",
                 "P= ABx DEF", 1}),
    name_of);

// Fixed fields. With "P= " and EditArg 10 the field is columns 4 to 13; column 14, just right
// of it, holds a "K" in some cases.
const std::string WORDS = "ONE TWO  THREE";  // with EditArg 20: columns 4 to 23

INSTANTIATE_TEST_SUITE_P(
    FixedField, FieldEditorKeys,
    ::testing::Values(
        EditCase{"EnterReturnsAllCellsWithBlanks", P, "  AB", 10, "<Enter>", "  AB      ",
                 "P=   AB"},
        EditCase{"DownReadsBackAsEnterDoes", P, "AB", 5, "<Down>", "AB   ", "P= AB"},
        EditCase{"TypingNeverBlanksTheRow", P, "AB CD", 10, "x<Enter>", "xB CD     ", "P= xB CD"},
        EditCase{"EscReturnsEsc", P, "AB", 10, "x<Esc>", "<Esc>", "P= xB"},
        EditCase{"UpReturnsUp", P, "AB", 10, "x<Up>", "<Up>", "P= xB"},
        EditCase{"EndGoesToTheEndColumn", P, "AB", 10, "<End>x<Enter>", "AB       x",
                 "P= AB       x"},
        EditCase{"HomeReturnsToTheStart", P, "ABC", 10, "<Right><Right><Home>x<Enter>",
                 "xBC       ", "P= xBC"},
        // A typed character lands only in the field's cells: what is shown is what is kept.
        EditCase{"AFullFieldTakesNoFurtherCharacter", P, "", 5, "abcdefg<Enter>", "abcde",
                 "P= abcde", 2},
        EditCase{"TypingRightOfTheEndColumnRingsTheBell", P, "ABCDEFGHIJ", 10,
                 "<End><Right>x<Enter>", "ABCDEFGHIJ", "P= ABCDEFGHIJ", 1},
        EditCase{"InsertPushesOutTheEndColumn", P, "ABCDEFGHIJK", 10, "<Ins>x<Enter>", "xABCDEFGHI",
                 "P= xABCDEFGHIK"},
        EditCase{"InsertRightOfTheFieldRingsTheBell", P, "ABCDEFGHIJK", 10,
                 "<End><Right><Ins>x<Enter>", "ABCDEFGHIJ", "P= ABCDEFGHIJK", 1},
        EditCase{"InsertAtTheEndColumnReplacesIt", P, "ABCDEFGHIJK", 10, "<End><Ins>xy<Enter>",
                 "ABCDEFGHIx", "P= ABCDEFGHIxK", 1},
        EditCase{"DeletePullsInTheCellRightOfTheField", P, "ABCDEFGHIJK", 10, "<Del><Enter>",
                 "BCDEFGHIJK", "P= BCDEFGHIJKK"},
        EditCase{"DeleteClosesUpAcrossBlanks", P, "AB CD", 10, "<Del><Del><Enter>", " CD       ",
                 "P=  CD"},
        EditCase{"DeleteRightOfTheFieldDoesNothing", P, "ABCDEFGHIJK", 10,
                 "<End><Right><Del><Enter>", "ABCDEFGHIJ", "P= ABCDEFGHIJK"},
        EditCase{"BackspaceDeletesLeftOfTheCursor", P, "ABC", 10, "<Right><Right><BS>x<Enter>",
                 "Ax        ", "P= Ax"},
        EditCase{"BackspaceAtTheStartDeletesUnderTheCursor", P, "ABC", 10, "<BS><Enter>",
                 "BC        ", "P= BC"},
        // Word jumps over "ONE TWO  THREE" (O at column 4, T of TWO at 8, T of THREE at 13).
        EditCase{"CtrlRightFromInsideAWord", P, WORDS, 20, "<Right><C-Right>x<Enter>",
                 "ONE xWO  THREE      ", "P= ONE xWO  THREE"},
        EditCase{"CtrlRightFromABlank", P, WORDS, 20, "<Right><Right><Right><C-Right>x<Enter>",
                 "ONE xWO  THREE      ", "P= ONE xWO  THREE"},
        EditCase{"CtrlRightOverTwoBlanks", P, WORDS, 20, "<C-Right><C-Right>x<Enter>",
                 "ONE TWO  xHREE      ", "P= ONE TWO  xHREE"},
        EditCase{"CtrlRightStopsOnTheEndColumn", P, WORDS, 20,
                 "<C-Right><C-Right><C-Right>x<Enter>", "ONE TWO  THREE     x",
                 "P= ONE TWO  THREE     x"},
        EditCase{"CtrlRightFromTheEndColumnGoesOneColumn", P, WORDS, 20,
                 "<End><C-Right><Left>x<Enter>", "ONE TWO  THREE     x", "P= ONE TWO  THREE     x"},
        EditCase{"CtrlRightBeforeTheEndColumnGoesOneColumn", P, "ABCDEFGHIJ", 10,
                 "<End><Left><C-Right>x<Enter>", "ABCDEFGHIx", "P= ABCDEFGHIx"},
        EditCase{"CtrlRightNeverPassesColumn80", TO_76, "ABCD", 4,
                 "<End><Right><C-Right><C-Right><Left>x<Enter>", "ABCx", TO_76 + "ABCx"},
        EditCase{"CtrlLeftFromAFirstCharacter", P, WORDS, 20, "<C-Right><C-Right><C-Left>x<Enter>",
                 "ONE TWx  THREE      ", "P= ONE TWx  THREE"},
        EditCase{"CtrlLeftFromInsideAWord", P, WORDS, 20,
                 "<C-Right><C-Right><Right><Right><C-Left>x<Enter>", "ONE TWx  THREE      ",
                 "P= ONE TWx  THREE"},
        EditCase{"CtrlLeftFromTheSecondBlank", P, WORDS, 20,
                 "<C-Right><C-Right><Left><C-Left>x<Enter>", "ONE TWx  THREE      ",
                 "P= ONE TWx  THREE"},
        // Left of the start column the prompt stands: a character typed there is refused.
        EditCase{"CtrlLeftFromABlankAfterAWordPassesIt", P, WORDS, 20,
                 "<C-Right><Left><C-Left>x<Right><Right>y<Enter>", "yNE TWO  THREE      ",
                 "P= yNE TWO  THREE", 1},
        EditCase{"CtrlLeftAtColumn2DoesNothing", P, WORDS, 20,
                 "<C-Right><Left><C-Left><C-Left><Right><Right>y<Enter>", "yNE TWO  THREE      ",
                 "P= yNE TWO  THREE"},
        EditCase{"CtrlLeftAtColumn1DoesNothing", "", "AB CD", 5, "<C-Left>x<Enter>", "xB CD",
                 "xB CD"},
        EditCase{"CtrlLeftFromColumn3GoesToColumn1", "", "AB CD", 5,
                 "<Right><Right><C-Left>x<Enter>", "xB CD", "xB CD"},
        // A field that the caller lets run past column 80 still answers its full width.
        EditCase{"FieldPastColumn80AnswersItsWidth", TO_76, "ABCDE", 10, "<End>x<Enter>",
                 "ABCDx     ", TO_76 + "ABCDx"}),
    name_of);

// Every key the table does not handle rings the bell once and changes nothing.
class FieldEditorBellKeys : public ::testing::TestWithParam<Key> {};

TEST_P(FieldEditorBellKeys, RingOnceAndChangeNothing) {
  for (const EditArg edit_arg : {EditArg{0}, EditArg{10}}) {
    std::vector<ScriptedKey> keys = {{GetParam()}, {Key::character('x')}, {ENTER_KEY}};
    Screen screen;
    ScriptedKeys scripted(std::move(keys));
    testing::CountingPause pause;
    FixedClock clock(ClockReading{1996, 1, 31, 21, 5, 9, 0});
    Console console{screen, scripted, clock, pause};
    show_field(screen, P, "ABC");

    const std::string text = answer_of(edit_field(console, edit_arg));

    EXPECT_EQ(screen.bell_count(), 1u) << "EditArg " << edit_arg;
    // The key kept the proposed value, so "x" overwrote its first character.
    EXPECT_EQ(screen_picture(screen), after_edit("P= xBC")) << "EditArg " << edit_arg;
    EXPECT_EQ(text, edit_arg == 0 ? "xBC" : "xBC       ");
  }
}

INSTANTIATE_TEST_SUITE_P(
    UnhandledKeys, FieldEditorBellKeys,
    ::testing::Values(Key::character('{'), Key::character('|'), Key::character('}'),
                      Key::character('~'), Key::character('\x7f'), Key::character('\x80'),
                      Key::character('\xc3'), Key::character('\xfe'), Key::character('\xff'),
                      Key::character('\t'), Key::character('\n'), Key::character('\0'),
                      Key::character('\x01'), PAGE_UP_KEY, PAGE_DOWN_KEY, function_key(1),
                      function_key(10), Key::from_scan_code(0), Key::from_scan_code(255),
                      // Keys with modifiers that no field takes.
                      CTRL_AT_KEY, SHIFT_TAB_KEY, Key(KeyCode::UP, SHIFT), Key(KeyCode::HOME, CTRL),
                      Key(KeyCode{'x'}, CTRL), Key(KeyCode{'\r'}, SHIFT)));

// A word field of its own cells, as the fields of a day stand side by side: the row ends for
// it after its last cell.
TEST(FieldEditor, AWordFieldOfItsOwnCellsStaysWithinThem) {
  const struct {
    const char* proposed;  // from column 4; the field is columns 4 to 8
    const char* script;
    const char* text;
    const char* row;
  } cases[] = {
      {"12   34", "x<Enter>", "x", "P= x    34"},            // blanks its own cells only
      {"     34", "<Enter>", "", "P=      34"},              // never reads the next field
      {"12   34", "<End>9<Enter>", "129", "P= 129  34"},     // End: its first blank
      {"1234534", "<End>9<Enter>", "12349", "P= 1234934"},   // or its last cell
      {"12   34", "abcdefg<Enter>", "abcdg", "P= abcdg34"},  // the cursor stops there
      {"12 4534", "<Ins>9<Enter>", "91245", "P= 9124534"},   // insert uses up the blank
      {"1234534", "<Del><Enter>", "2345", "P= 2345 34"},     // delete closes up inside
  };
  for (const auto& c : cases) {
    TestConsole t(c.script);
    show_field(t.screen, P, c.proposed);
    EXPECT_EQ(answer_of(edit_word_field(t.console, 5)), c.text) << c.script;
    EXPECT_EQ(trim_right(t.screen.row_text(EDIT_ROW)), c.row) << c.script;
  }
}

TEST(FieldEditor, TakesTheKeysTypedAheadAsTyped) {
  // q and r were typed before the field was shown, y while x was handled: all are the field's.
  TestConsole t("<Ahead>q<Ahead>rx<Ahead>y<Enter>");
  show_field(t.screen, P, "ABC");
  EXPECT_EQ(edit_field(t.console, 0).text, "qrxy");
  EXPECT_EQ(screen_picture(t.screen), after_edit("P= qrxy"));
}

TEST(FieldEditor, LineEndOnTheWindowsLastRowScrollsTheWindow) {
  TestConsole t("x<Enter>");
  t.screen.locate(4, 1);
  t.screen.write("above the window");
  t.screen.set_window(5, 20);
  show_field(t.screen, P, "ABC", 20);

  EXPECT_EQ(edit_field(t.console, 0).text, "x");

  std::vector<std::string> rows(18);
  rows[3] = "above the window";
  rows.push_back("P= x");
  rows.push_back("^");
  EXPECT_EQ(screen_picture(t.screen), testing::picture(rows));
}

TEST(FieldEditor, EndsInTheNormalColourWhateverColourItWasGiven) {
  TestConsole t("x<Enter>");
  show_field(t.screen, P, "ABC");
  t.screen.set_colour(YELLOW, 1);
  edit_field(t.console, 0);
  EXPECT_EQ(t.screen.colour(), NORMAL);
  EXPECT_EQ(t.screen.colour_at(EDIT_ROW, 4), NORMAL);
  EXPECT_EQ(t.screen.colour_at(EDIT_ROW, 5), NORMAL);
}

// What the observer sees while the editor waits for each key.
struct Seen {
  int column;
  unsigned char character;
  std::uint8_t colour;
  CursorShape shape;
  bool operator==(const Seen&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Seen& s) {
  return os << "{column " << s.column << ", char " << int{s.character} << ", colour "
            << int{s.colour} << ", shape " << s.shape.first_line << "-" << s.shape.last_line << "}";
}

struct Watched {
  explicit Watched(std::string_view script)
      : t(script), keys(t.keys, [this] { look(); }), console{t.screen, keys, t.clock, t.pause} {}

  void look() {
    const Screen& s = t.screen;
    ASSERT_EQ(s.cursor_row(), EDIT_ROW);
    seen.push_back({s.cursor_column(), s.character_at(EDIT_ROW, s.cursor_column()),
                    s.colour_at(EDIT_ROW, s.cursor_column()), s.cursor_shape()});
    // Only the cursor cell is highlighted.
    for (int column = 1; column <= Screen::COLUMNS; ++column) {
      if (column != s.cursor_column()) {
        EXPECT_EQ(s.colour_at(EDIT_ROW, column), NORMAL) << "column " << column;
      }
    }
    EXPECT_EQ(s.colour(), NORMAL);
  }

  TestConsole t;
  ObservingKeys keys;
  Console console;
  std::vector<Seen> seen;
};

TEST(FieldEditor, HighlightsTheCursorCellForTheMode) {
  Watched w("<Right><Ins><Right>x<Ins><Enter>");
  show_field(w.t.screen, P, "A B");
  w.t.screen.set_cursor_shape(BLOCK_CURSOR);  // the editor sets no shape when it starts

  EXPECT_EQ(edit_field(w.console, 0).text, "A");

  const auto yellow = make_colour(YELLOW, BLACK);
  const auto magenta = make_colour(LIGHT_MAGENTA, BLACK);
  const std::vector<Seen> expected = {
      {4, 'A', yellow, BLOCK_CURSOR},              // before the first key
      {5, BLOCK_GLYPH, yellow, UNDERLINE_CURSOR},  // after Right: a blank shows the block glyph
      {5, BLOCK_GLYPH, magenta, BLOCK_CURSOR},     // after Ins
      {6, 'B', magenta, UNDERLINE_CURSOR},         // Right keeps insert mode
      {7, 'B', magenta, BLOCK_CURSOR},             // typing in insert mode brings the block back
      {7, 'B', yellow, UNDERLINE_CURSOR},          // Ins again: overwrite
  };
  EXPECT_EQ(w.seen, expected);
  // No block mark is left behind anywhere.
  EXPECT_EQ(screen_picture(w.t.screen), after_edit("P= A xB"));
}

TEST(FieldEditor, OverwriteTypingKeepsTheCursorShape) {
  Watched w("ab<Enter>");
  show_field(w.t.screen, P, "");
  w.t.screen.set_cursor_shape(BLOCK_CURSOR);
  EXPECT_EQ(edit_field(w.console, 5).text, "ab   ");
  ASSERT_EQ(w.seen.size(), 3u);
  EXPECT_EQ(w.seen[1], (Seen{5, BLOCK_GLYPH, make_colour(YELLOW, BLACK), BLOCK_CURSOR}));
  EXPECT_EQ(w.seen[2], (Seen{6, BLOCK_GLYPH, make_colour(YELLOW, BLACK), BLOCK_CURSOR}));
}

TEST(FieldEditor, TheEndingKeySetsTheCursorShape) {
  struct Case {
    std::string script;
    std::string text;
    CursorShape shape;
  };
  for (const Case& c :
       {Case{"<Ins><Enter>", "ABC", UNDERLINE_CURSOR}, Case{"<Ins><Down>", "ABC", UNDERLINE_CURSOR},
        Case{"<Ins><Esc>", "<Esc>", BLOCK_CURSOR}, Case{"<Ins><Up>", "<Up>", BLOCK_CURSOR}}) {
    TestConsole t(c.script);
    show_field(t.screen, P, "ABC");
    EXPECT_EQ(answer_of(edit_field(t.console, 0)), c.text) << c.script;
    EXPECT_EQ(t.screen.cursor_shape(), c.shape) << c.script;
  }
}

}  // namespace
}  // namespace spotentry
