#include "entry/day_entry.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "common/files.h"
#include "common/text.h"
#include "console/field_editor.h"
#include "console/prompts.h"
#include "entry/entry_screen.h"
#include "flow/program_state.h"
#include "format/day_line.h"
#include "support/screen_picture.h"
#include "support/temp_dir.h"
#include "support/test_console.h"

namespace spotentry {
namespace {

using enum FieldCode;
using testing::InTempDir;
using testing::TestConsole;

// The worked example's first day, keyed in the standard order: its counts agree.
const std::string DAY7_FIELDS =
    "1<Enter>930<Enter>3<Enter>12<Enter>42<Enter>2<Enter>1<Enter>8<Enter>4<Enter>"
    "faculae near limb<Enter>";
const std::string DAY7 = "7<Enter>" + DAY7_FIELDS;
const std::string LINE7 =
    "   7   G      0930     3    12    42     2     1     8     4 | ABCD |  faculae near limb"
    "\r\n";

// A standard-order day with the worked example's values and a remark of its own.
std::string standard_day(int day, const std::string& remark) {
  return std::to_string(day) +
         "<Enter>1<Enter>930<Enter>3<Enter>12<Enter>42<Enter>2<Enter>1<Enter>8<Enter>4<Enter>" +
         remark + "<Enter>";
}
std::string standard_line(int day, const std::string& remark) {
  std::string number = std::to_string(day);
  if (number.size() < 2) number = " " + number;
  return "  " + number + "   G      0930     3    12    42     2     1     8     4 | ABCD | " +
         (remark.empty() ? "" : " " + remark) + "\r\n";
}

// The keys of a script all marked as typed ahead: waiting before the program asks for them.
std::string typed_ahead(const std::string& script) {
  std::string marked;
  for (std::size_t i = 0; i < script.size(); ++i) {
    const std::size_t end = script[i] == '<' ? script.find('>', i) : i;
    marked += "<Ahead>" + script.substr(i, end - i + 1);
    i = end;
  }
  return marked;
}

class DayEntry : public InTempDir {
 protected:
  void SetUp() override {
    InTempDir::SetUp();
    set_start_up_values(state);
    state.profile.observer_id = "ABCD";
    state.month_year_text = "JANUARY 1996";
    state.month = {1996, 1};
    state.numeric_substitution = "Y";
  }

  void use_order(const std::vector<FieldCode>& codes) {
    int slot = 0;
    for (const FieldCode code : codes) state.profile.field_order.slot(++slot) = code;
    state.profile.field_order.NFIELDS = slot;
  }

  // Draws the entry screen, keys in the script and returns the report as it then stands. A
  // script that does not end with Esc in the day field runs out in the middle of a day.
  std::string run(const std::string& script, bool ends_in_a_day = false) {
    console.emplace(script);
    state.report_file = AppendFile::open("TEST.RAW");
    draw_entry_screen(console->console, state.profile, state.month_year_text);
    if (ends_in_a_day) {
      EXPECT_THROW(run_day_entry(console->console, state, state.month, state.report_file,
                                 state.days_written),
                   KeyScriptExhausted);
    } else {
      run_day_entry(console->console, state, state.month, state.report_file, state.days_written);
      EXPECT_EQ(console->keys.remaining(), 0u);
    }
    state.report_file.close();
    return read_file("TEST.RAW");
  }

  Screen& screen() { return console->screen; }
  std::string row(int r) { return trim(screen().row_text(r)); }
  std::string status() { return row(STATUS_ROW); }
  // The row is blank but for the highlighted cell of the field waiting at the day column.
  bool cleared_for_the_day_field(int r) {
    return screen().character_at(r, DAY_COLUMN) == BLOCK_GLYPH &&
           trim(screen().row_text(r, 1, DAY_COLUMN - 1) + screen().row_text(r, DAY_COLUMN + 1)) ==
               "";
  }
  int pauses() const { return console->pause.count; }

  ProgramState state;
  std::optional<TestConsole> console;
};

TEST_F(DayEntry, EscInTheFirstDayFieldWritesNothing) {
  EXPECT_EQ(run("<Esc>"), "");
  EXPECT_TRUE(std::filesystem::exists("TEST.RAW"));
}

TEST_F(DayEntry, StandardOrderWritesTheWorkedExampleLine) {
  EXPECT_EQ(run(DAY7 + "<Esc>"), LINE7);
  EXPECT_EQ(screen().row_text(5, 1, 19), "  7    G      0930 ");
  EXPECT_EQ(screen().row_text(5, 60, 80), "    4       faculae  ");  // after ss, to the row's end
  EXPECT_EQ(row(6), "");  // the remark's row became the next day's row and was cleared
  EXPECT_EQ(status(), "");
  EXPECT_EQ(pauses(), 0);
  EXPECT_EQ(screen().bell_count(), 0u);
}

TEST_F(DayEntry, WorkedExampleSpotlessDay) {
  EXPECT_EQ(run("15<Enter><Enter>1345<Enter>0<Enter>0<Enter>0<Enter><Enter><Enter><Enter>"
                "<Enter><Enter><Esc>"),
            "  15    ---   1345     0     0     0     -     -     -     - | ABCD | \r\n");
}

TEST_F(DayEntry, DaysFollowEachOtherRowByRow) {
  EXPECT_EQ(run(standard_day(1, "one") + standard_day(31, "") + standard_day(2, "again") + "<Esc>"),
            standard_line(1, "one") + standard_line(31, "") + standard_line(2, "again"));
  EXPECT_EQ(screen().row_text(5, 1, 4), "  1 ");
  EXPECT_EQ(screen().row_text(6, 1, 4), "  31");
  EXPECT_EQ(screen().row_text(7, 1, 4), "  2 ");
  EXPECT_EQ(screen().row_text(7, 71, 77), " again ");
}

TEST_F(DayEntry, OrderWithoutCountsGivesDashesAndAWolfNumberOfMinusOne) {
  use_order({DAY, UT, SEE});
  EXPECT_EQ(run("23<Enter>1100<Enter>2<Enter><Enter><Esc>"),
            "  23   F      1100     -     -    -1     -     -     -     - | ABCD | \r\n");
}

TEST_F(DayEntry, OwnOrderWithThePlaceholderColumn) {
  use_order({DAY, G, OTHER, S, W});
  EXPECT_EQ(run("4<Enter>3<Enter>junk<Enter>12<Enter>42<Enter>spots<Enter><Esc>"),
            "   4    ---        3    12    42     -     -     -     - | ABCD |  spots\r\n");
  EXPECT_EQ(trim(screen().row_text(4)), "|Day|   g  | **** |   s  |   W  |");
  EXPECT_EQ(screen().row_text(5, 15, 18), "junk");  // shown, but not in the report
  EXPECT_EQ(screen().row_text(5, 22, 23), "12");
}

struct BadDay {
  const char* what;
  const char* keys;
};

class DayEntryInvalidDay : public DayEntry, public ::testing::WithParamInterface<BadDay> {};

TEST_P(DayEntryInvalidDay, IsRefusedAndTheDayAskedAgain) {
  EXPECT_EQ(run(std::string(GetParam().keys) + DAY7 + "<Esc>"), LINE7);
  EXPECT_EQ(pauses(), 1);
  EXPECT_EQ(screen().bell_count(), 2u);  // its own bell, then the status line's
  EXPECT_EQ(screen().row_text(5, 1, 19), "  7    G      0930 ");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DayEntryInvalidDay,
    ::testing::Values(BadDay{"zero", "0<Enter>"}, BadDay{"thirty_two", "32<Enter>"},
                      BadDay{"empty", "<Enter>"}, BadDay{"letters", "abc<Enter>"},
                      BadDay{"rounds_to_32", "31.5<Enter>"}, BadDay{"negative", "-5<Enter>"},
                      BadDay{"beyond_16_bits", "99999<Enter>"}, BadDay{"up", "<Up>"}),
    [](const auto& info) { return std::string(info.param.what); });

// The day field takes only the days of the month being keyed, 29 February in leap years.
TEST_F(DayEntry, TheDayMustLieInTheMonthBeingKeyed) {
  const struct {
    MonthKey month;
    int refused, taken;
  } cases[] = {{{2026, 11}, 31, 30}, {{1996, 2}, 30, 29}, {{1997, 2}, 29, 28}, {{2000, 2}, 30, 29}};
  for (const auto& c : cases) {
    state.month = c.month;
    EXPECT_EQ(run(std::to_string(c.refused) + "<Enter>" + standard_day(c.taken, "") + "<Esc>"),
              standard_line(c.taken, ""))
        << c.month.month << "/" << c.month.year;
    EXPECT_EQ(pauses(), 1);
    ::unlink("TEST.RAW");
  }
}

// Keys typed on through a warning's pause, or a whole day pasted at once, reach the fields they
// were typed for.
TEST_F(DayEntry, KeysTypedAheadGoToTheFollowingFields) {
  const std::string w_warns =
      "7<Enter>1<Enter>930<Enter>3<Enter>12<Enter>50<Enter>" +
      typed_ahead("2<Enter>1<Enter>8<Enter>4<Enter>faculae near limb<Enter>") + "<Esc>";
  EXPECT_EQ(run(w_warns),
            "   7   G      0930     3    12    50     2     1     8     4 | ABCD |  faculae near "
            "limb\r\n");
  EXPECT_EQ(pauses(), 1);

  ::unlink("TEST.RAW");
  // Day 8 keyed as day 7 was (a day the report holds would be asked about first).
  EXPECT_EQ(run(typed_ahead(DAY7 + "8" + DAY7.substr(1)) + "<Esc>"),
            LINE7 + "   8" + LINE7.substr(4));
}

// After a refusal the keys typed meanwhile were meant for the fields that now come later.
TEST_F(DayEntry, KeysTypedAfterARefusedValueAreThrownAway) {
  const struct {
    const char* what;
    std::string keys;
  } cases[] = {
      {"the day", "40<Enter>" + typed_ahead("1<Enter>930<Enter>") + DAY7},
      {"the time", "7<Enter>1<Enter>2960<Enter>" + typed_ahead("3<Enter>12<Enter>") + "930" +
                       DAY7_FIELDS.substr(DAY7_FIELDS.find("930") + 3)},
      {"a count", "7<Enter>1<Enter>930<Enter>l3<Enter>" + typed_ahead("12<Enter>") +
                      DAY7_FIELDS.substr(DAY7_FIELDS.find("930<Enter>") + 10)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(run(c.keys + "<Esc>"), LINE7) << c.what;
    EXPECT_EQ(pauses(), 1) << c.what;
    ::unlink("TEST.RAW");
  }
}

TEST_F(DayEntry, InvalidDayShowsItsMessageAndClearsTheRow) {
  run("40<Enter>", true);
  EXPECT_EQ(status(), "Invalid date!");
  EXPECT_TRUE(cleared_for_the_day_field(5)) << screen().row_text(5);
  EXPECT_EQ(screen().cursor_row(), 5);
  EXPECT_EQ(screen().cursor_column(), 3);
}

// Anything but a whole day number would be filed under another date.
TEST_F(DayEntry, DayIsDigitsOnly) {
  for (const char* typed : {"7x", "1e1", "1.5", "2.6", "+3", "-7", "0", "007a"}) {
    EXPECT_EQ(run(std::string(typed) + "<Enter>", true), "") << typed;
    EXPECT_EQ(status(), "Invalid date!") << typed;
  }
  EXPECT_EQ(run("07<Enter>" + DAY7_FIELDS + "<Esc>"), LINE7);
  EXPECT_EQ(pauses(), 0);
}

TEST_F(DayEntry, UpInSlotTwoRestartsTheDayOnAClearedRow) {
  // Up in UT goes back to the seeing; Up there goes back into the day field.
  EXPECT_EQ(run("7<Enter>1<Enter>93<Up><Up>", true), "");
  EXPECT_TRUE(cleared_for_the_day_field(5)) << screen().row_text(5);
  EXPECT_EQ(screen().cursor_row(), 5);
  EXPECT_EQ(screen().cursor_column(), 3);
}

TEST_F(DayEntry, RestartedDayIsKeyedInAfresh) {
  EXPECT_EQ(run("9<Enter>3<Enter>1200<Enter><Up><Up><Up>" + DAY7 + "<Esc>"), LINE7);
}

// Going back with Up clears nothing: Enter takes each value again from the screen.
TEST_F(DayEntry, UpThenEnterTakesTheShownValuesAgain) {
  EXPECT_EQ(run("7<Enter>1<Enter>930<Enter>3<Enter>12<Enter><Up><Up><Up><Enter><Enter><Enter>"
                "42<Enter>2<Enter>1<Enter>8<Enter>4<Enter>faculae near limb<Enter><Esc>"),
            LINE7);
  EXPECT_EQ(pauses(), 0);
}

// Going back and changing the groups keeps every later value: each is shown again, Enter keeps
// it, and the checks run again on it.
TEST_F(DayEntry, ChangingAnEarlierFieldKeepsTheLaterOnes) {
  EXPECT_EQ(run("7<Enter>1<Enter>930<Enter>3<Enter>12<Enter>42<Enter>2<Enter>1<Enter>"
                "<Up><Up><Up><Up><Up>4<Enter><Enter><Enter><Enter><Enter>8<Enter>4<Enter>"
                "faculae near limb<Enter><Esc>"),
            "   7   G      0930     4    12    42     2     1     8     4 | ABCD |  faculae near "
            "limb\r\n");
  // With g 4 the kept W (42) and sg (1) disagree again when they are taken again.
  EXPECT_EQ(pauses(), 2);
}

TEST_F(DayEntry, UpFromThePlaceholderGoesBackToTheFieldBefore) {
  use_order({DAY, G, OTHER, S});
  EXPECT_EQ(run("4<Enter>3<Enter>junk<Up>5<Enter><Enter>12<Enter><Enter><Esc>"),
            "   4    ---        5    12    -1     -     -     -     - | ABCD | \r\n");
}

// A count left with Up is not given until it is done again, so the checks pass it over.
TEST_F(DayEntry, UpFromACountLeavesItNotGivenUntilDoneAgain) {
  const std::string keys =
      "7<Enter>1<Enter>930<Enter>3<Enter>12<Enter>42<Enter>"
      "<Up><Up>"         // from NG back to W, and from W (42 still shown) back to S
      "<Right>3<Enter>"  // S becomes 13 with W still shown; no Wolf check: W is not given
      "<Enter>"          // W takes 42 again: 10 x 3 + 13 is not 42
      "2<Enter>1<Enter>8<Enter>5<Enter>faculae near limb<Enter><Esc>";
  EXPECT_EQ(run(keys),
            "   7   G      0930     3    13    42     2     1     8     5 | ABCD |  faculae near "
            "limb\r\n");
  EXPECT_EQ(pauses(), 1);
  EXPECT_EQ(status(), "");  // the warning stood until the day was written
}

TEST_F(DayEntry, UpFromTheRemarkGoesBackToTheLastSlot) {
  EXPECT_EQ(run("7<Enter>" +
                std::string("1<Enter>930<Enter>3<Enter>12<Enter>42<Enter>2<Enter>"
                            "1<Enter>8<Enter>4<Enter>") +
                "fac<Up>9<Enter>faculae near limb<Enter><Esc>"),
            "   7   G      0930     3    12    42     2     1     8     9 | ABCD |  faculae near "
            "limb\r\n");
  EXPECT_EQ(pauses(), 1);  // 8 + 9 is not 12
}

TEST_F(DayEntry, UpFromTheRemarkWithTheDayAloneAsksTheRemarkAgain) {
  use_order({DAY});
  EXPECT_EQ(run("3<Enter><Up>abc<Enter><Esc>"),
            "   3    ---        -     -    -1     -     -     -     - | ABCD |  abc\r\n");
}

// A slot without a field (a second DAY in a hand-edited profile) is passed over going back
// too, so Up still reaches the field before it.
TEST_F(DayEntry, UpPassesOverSlotsWithoutAField) {
  use_order({DAY, SEE, DAY, UT});
  // From UT, Up lands in the seeing, which Delete and 2 turn into F; UT still shows 930.
  EXPECT_EQ(run("5<Enter>1<Enter>930<Up><Del>2<Enter><Enter><Enter><Esc>"),
            "   5   F      0930     -     -    -1     -     -     -     - | ABCD | \r\n");
}

struct RemarkCase {
  const char* what;
  const char* keys;
  const char* remark;  // as written after the observer piece's bar and blank
  int pauses;
};

class DayEntryRemark : public DayEntry, public ::testing::WithParamInterface<RemarkCase> {};

TEST_P(DayEntryRemark, IsValidatedAndWrittenWhole) {
  const auto& c = GetParam();
  const std::string report = run("7<Enter>" +
                                 std::string("1<Enter>930<Enter>3<Enter>12<Enter>42<Enter>"
                                             "2<Enter>1<Enter>8<Enter>4<Enter>") +
                                 c.keys + "<Esc>");
  EXPECT_EQ(report, "   7   G      0930     3    12    42     2     1     8     4 | ABCD | " +
                        std::string(c.remark) + "\r\n");
  EXPECT_EQ(pauses(), c.pauses);
  EXPECT_EQ(screen().bell_count(), 2u * static_cast<unsigned>(c.pauses));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DayEntryRemark,
    ::testing::Values(RemarkCase{"empty", "<Enter>", "", 0},
                      RemarkCase{"one_character_refused", "x<Enter>abc<Enter>", " abc", 1},
                      RemarkCase{"two_characters_refused", "xy<Enter>xyz<Enter>", " xyz", 1},
                      RemarkCase{"three_characters", "xyz<Enter>", " xyz", 0},
                      RemarkCase{"esc_gives_empty", "clouds<Esc>", "", 0},
                      RemarkCase{"leading_blanks_kept", "  lead<Enter>", "   lead", 0},
                      RemarkCase{"blanks_only", "    <Enter>", "", 0}),
    [](const auto& info) { return std::string(info.param.what); });

// The day's row shows the remark's first characters after the last field's cells, so every
// value typed stays in sight (in the standard order the copy once covered ss, in an order
// ending in W the Wolf number); the copy ends with the row.
TEST_F(DayEntry, TheRemarkCopyLeavesEveryValueInSight) {
  const struct {
    std::vector<FieldCode> order;
    std::string keys;
    int last_value_column;
    std::string last_value;
    int copy_column;
    std::string copy;
  } cases[] = {
      {{DAY, SEE, UT, G, S, W, NG, SG, NS, SS},
       standard_day(7, "umbra split in group 2"),
       64,
       "4",
       71,
       " umbra sp"},
      {{DAY, G, S, W},
       "7<Enter>3<Enter>12<Enter>42<Enter>umbra split in group 2<Enter>",
       22,
       "42",
       29,
       " umbra split in grou"},
      {{DAY, SEE, UT, G, S, NG, SG, NS, SS, W},
       "7<Enter>1<Enter>930<Enter>3<Enter>12<Enter>"
       "2<Enter>1<Enter>8<Enter>4<Enter>42<Enter>umbra split in group 2<Enter>",
       64,
       "42",
       71,
       " umbra sp"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    use_order(c.order);
    run(c.keys + "<Esc>");
    const int end = c.last_value_column + static_cast<int>(c.last_value.size()) - 1;
    EXPECT_EQ(screen().row_text(5, c.last_value_column, end), c.last_value);
    EXPECT_EQ(trim(screen().row_text(5, end + 1, c.copy_column - 1)), "");
    std::string copy_to_the_row_end = c.copy;
    copy_to_the_row_end.resize(static_cast<std::size_t>(ROW_COLUMNS - c.copy_column + 1), ' ');
    EXPECT_EQ(screen().row_text(5, c.copy_column, ROW_COLUMNS), copy_to_the_row_end);
  }
}

TEST_F(DayEntry, LongRemarkIsWrittenWholeAndShownCut) {
  const std::string remark = "a remark much longer than nineteen characters";
  EXPECT_EQ(run(standard_day(7, remark) + "<Esc>"), standard_line(7, remark));
  EXPECT_EQ(screen().row_text(5, 71, 80), " a remark ");
}

TEST_F(DayEntry, RemarkFillingAllSeventyNineColumnsIsWrittenWhole) {
  const std::string remark(79, 'r');
  EXPECT_EQ(run(standard_day(7, remark) + "<Esc>"), standard_line(7, remark));
}

// A full remark takes no further character: column 80, right of the field, is never drawn, so
// nothing the report leaves out stays on the screen as the next day's row.
TEST_F(DayEntry, AFullRemarkRingsTheBellForAFurtherCharacter) {
  const std::string full(79, 'r');
  const std::string end_typed = "abc" + std::string(75, ' ') + "x";
  struct Case {
    std::string typed;
    std::string kept;
    unsigned long bells;
  };
  for (const Case& c : {Case{full + "Z", full, 1}, Case{"abc<End>xyz", end_typed, 2}}) {
    SCOPED_TRACE(c.typed);
    ::unlink("TEST.RAW");
    EXPECT_EQ(run(standard_day(7, c.typed) + "<Esc>"), standard_line(7, c.kept));
    EXPECT_EQ(row(6), "");  // the next day's row, left by Esc in its day field
    EXPECT_EQ(screen().bell_count(), c.bells);
  }
}

// Twenty days and a twenty-first in progress: the window has scrolled, the rows above it and
// the status line have not, and the unfinished day is not in the report.
TEST_F(DayEntry, WindowScrollsOnceFullAndAnUnfinishedDayIsNotWritten) {
  std::string keys;
  std::string expected;
  for (int day = 1; day <= 20; ++day) {
    keys += standard_day(day, "day " + std::to_string(day));
    expected += standard_line(day, "day " + std::to_string(day));
  }
  keys += "21<Enter>1<Enter>930<Enter>3<Enter>12<Enter>41<Enter>";  // 41: Wolf number error
  EXPECT_EQ(run(keys, true), expected);

  // Days 7 to 20 fill the window, each with its remark after ss; day 21 waits in ng.
  std::vector<std::string> rows = {
      "",
      "ABCD       <ESC> = Exit (at day only)    <UP ARROW> = Go Back",
      "JANUARY 1996",
      "|Day|  see |  UT  |   g  |   s  |   W  |  ng  |  sg  |  ns  |  ss  |",
  };
  for (int day = 7; day <= 20; ++day) {
    std::string row = "  " + std::to_string(day);
    row.resize(7, ' ');
    rows.push_back(row + "G      0930   3      12     42     2      1      8      4       day " +
                   std::to_string(day));
  }
  rows.push_back("  21   G      0930   3      12     41     ^■");
  rows.insert(rows.end(), {"", "", "Wolf number error!"});
  EXPECT_EQ(testing::screen_picture(screen()), testing::picture(rows));
  EXPECT_EQ(screen().window_top(), 5);
  EXPECT_EQ(screen().window_bottom(), 20);
}

// Day 15 of the worked example, spotless, as the record holds it once accepted.
DayRecord spotless_day() {
  DayRecord day;
  day.day = 15;
  day.ut = "1345";
  day.g = day.s = day.w = 0;
  return day;
}

class DayLineFile : public InTempDir {};

TEST_F(DayLineFile, AppendsOneLineAfterWhatTheReportHolds) {
  write_file("R.RAW", "header\r\n");
  AppendFile report = AppendFile::open("R.RAW");
  const auto day = spotless_day();
  write_day_line(report, day, "ABCD");
  write_day_line(report, day, "ABCD");
  report.close();
  const std::string line = format_day_line(day, "ABCD");
  EXPECT_EQ(read_file("R.RAW"), "header\r\n" + line + line);
}

TEST(DayLineFailure, AFullDiskIsAFileErrorThatNamesTheFile) {
  AppendFile report = AppendFile::open("/dev/full");
  try {
    write_day_line(report, spotless_day(), "ABCD");
    FAIL() << "a write to a full disk reported success";
  } catch (const FileError& error) {
    EXPECT_NE(std::string(error.what()).find("/dev/full"), std::string::npos) << error.what();
  }
}

const std::string JANUARY_HEADER = "For the month of: JANUARY 1996\r\n";
const std::string FEBRUARY_HEADER = "For the month of: FEBRUARY 1996\r\n";

std::string other_observer(std::string line) {
  return line.replace(line.find("ABCD"), 4, "XYZW");
}

// An existing report shows its days of the month on opening, the last at the bottom, as many
// as leave the new day's row and its remark row free; days of another month or observer, and
// lines that are no day lines, are not among them.
TEST_F(DayEntry, TheMonthSoFarFillsTheWindowAboveTheNewDay) {
  const struct {
    int lines;
    const char* status;
  } cases[] = {
      {3, "3 days in the report; not yet: 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21"},
      {16, "16 days in the report; not yet: 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31"},
      {40, "31 days in the report"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines);
    std::string report = JANUARY_HEADER + standard_line(1, "r0") + FEBRUARY_HEADER +
                         standard_line(2, "february") + JANUARY_HEADER +
                         other_observer(standard_line(3, "other")) + "   not a day line\r\n";
    for (int i = 1; i < c.lines; ++i) report += standard_line(i % 31 + 1, "r" + std::to_string(i));
    write_file("TEST.RAW", report);
    run("", true);  // waits in the first day field
    const int shown = std::min(c.lines, 14);
    for (int k = 0; k < shown; ++k) {
      const int i = c.lines - shown + k;
      const std::string day = std::to_string(i % 31 + 1);
      EXPECT_EQ(trim(screen().row_text(5 + k, 1, 5)), day) << "row " << 5 + k;
      const std::string remark = " r" + std::to_string(i);
      EXPECT_EQ(screen().row_text(5 + k, 71, 70 + static_cast<int>(remark.size())), remark);
    }
    EXPECT_TRUE(cleared_for_the_day_field(5 + shown)) << screen().row_text(5 + shown);
    EXPECT_EQ(status(), c.status);
    EXPECT_EQ(pauses(), 0);  // a note, without the bell and the pause
  }
}

TEST_F(DayEntry, AHeldDayRowLooksAsItDidWhenTyped) {
  write_file("TEST.RAW", JANUARY_HEADER);
  run(DAY7 + "<Esc>");
  const std::string typed = screen().row_text(5);
  run("", true);
  EXPECT_EQ(screen().row_text(5), typed);
}

// A day the report holds is asked about; N (the default) asks for the day again and changes
// nothing, Y proposes the old values and puts the day in place of its line.
TEST_F(DayEntry, AHeldDayIsAskedAboutBeforeItIsKeyedAgain) {
  const std::string held = JANUARY_HEADER + LINE7 + standard_line(8, "eight");
  write_file("TEST.RAW", held);
  run("7<Enter>", true);
  EXPECT_EQ(status(), "Day 7 is in the report: replace it? N");

  write_file("TEST.RAW", held);
  EXPECT_EQ(run("7<Enter><Enter>" + standard_day(9, "nine") + "<Esc>"),
            held + standard_line(9, "nine"));

  // Y and Enter in every field keep every old value: the line comes back byte for byte.
  write_file("TEST.RAW", held);
  run("7<Enter>Y<Enter>", true);
  EXPECT_EQ(screen().row_text(7, 8, 8), "G");  // the seeing proposed, on the new day's row
  write_file("TEST.RAW", held);
  state.days_written = {};
  EXPECT_EQ(run("7<Enter>Y<Enter>"
                "<Enter><Enter><Enter><Enter><Enter><Enter><Enter><Enter><Enter><Enter><Esc>"),
            held);
  EXPECT_EQ(state.days_written.days, 1);
  EXPECT_EQ(state.days_written.replacing, 1);
  EXPECT_EQ(status(), "Day 7 replaced");

  // The old remark is edited in place: the line changes where it stands, the view shows it
  // there, and the next day is appended after the report's last line.
  write_file("TEST.RAW", held);
  EXPECT_EQ(run("7<Enter>Y<Enter><Enter><Enter><Enter><Enter><Enter><Enter><Enter><Enter>"
                "<Enter>Spots<Del><Del><Enter>" +
                standard_day(9, "nine") + "<Esc>"),
            JANUARY_HEADER + standard_line(7, "Spots near limb") + standard_line(8, "eight") +
                standard_line(9, "nine"));
  EXPECT_EQ(screen().row_text(5, 71, 79), " Spots ne");
  EXPECT_EQ(screen().row_text(6, 71, 76), " eight");
  EXPECT_EQ(screen().row_text(7, 71, 75), " nine");
}

}  // namespace
}  // namespace spotentry
