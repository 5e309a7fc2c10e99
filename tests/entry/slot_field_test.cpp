/*
 * Checks how one field of a day is typed, judged and kept. The rules for seeing and time are first
 * tested as plain functions. The rest goes through SlotFieldRun: run() plays a script of keys into
 * enter_slot_field, and the test then looks at the outcome, the record, the screen and the number
 * of pauses. The state and the record are shared by all runs within a test, so other counts are
 * set before a run, and loops over cases give each case a fresh record.
 */
#include "entry/slot_field.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "common/text.h"
#include "console/prompts.h"
#include "entry/entry_screen.h"
#include "flow/program_state.h"
#include "format/day_line.h"
#include "format/rules.h"
#include "support/day_counts.h"
#include "support/test_console.h"

namespace spotentry {
namespace {

using testing::TestConsole;

struct SeeingCase {
  const char* typed;
  const char* substitution;
  const char* seeing;  // as the record keeps it
};

class SeeingRule : public ::testing::TestWithParam<SeeingCase> {};

TEST_P(SeeingRule, SubstitutesThenFitsToFiveCharacters) {
  const auto& c = GetParam();
  // Substitution comes first because it looks at the whole text typed; the result is then cut or
  // filled with blanks to five characters.
  EXPECT_EQ(fit_seeing(substitute_seeing(c.typed, c.substitution)), c.seeing);
}

// Only a single digit from 0 to 4 is replaced, by E, G, F, P or B; "5" and "02" stay as typed.
// Substitution is on for "Y", "y" and an empty setting. With "N" an empty seeing becomes five
// blanks instead of dashes.
INSTANTIATE_TEST_SUITE_P(
    Cases, SeeingRule,
    ::testing::Values(SeeingCase{"", "Y", " --- "}, SeeingCase{"", "", " --- "},
                      SeeingCase{"0", "Y", "E    "}, SeeingCase{"1", "", "G    "},
                      SeeingCase{"2", "Y", "F    "}, SeeingCase{"3", "Y", "P    "},
                      SeeingCase{"4", "y", "B    "}, SeeingCase{"5", "Y", "5    "},
                      SeeingCase{"E", "Y", "E    "}, SeeingCase{"02", "Y", "02   "},
                      SeeingCase{"", "N", "     "}, SeeingCase{"2", "N", "2    "},
                      SeeingCase{"ABCDEFGH", "Y", "ABCDE"}, SeeingCase{"G+/-1", "Y", "G+/-1"}));

struct TimeCase {
  const char* typed;
  std::optional<std::string> ut;  // nothing: refused
};

class TimeRule : public ::testing::TestWithParam<TimeCase> {};

TEST_P(TimeRule, AcceptsTimesOfDayFrom0000To2359) {
  const auto& c = GetParam();
  const auto four = four_character_time(c.typed);
  // The first step may give nothing, so it is tested before the value is read.
  const bool accepted = four && is_time_of_day(*four);
  // A fatal check: past it, an accepted time also has an expected value, so reading *c.ut below is
  // valid.
  ASSERT_EQ(accepted, c.ut.has_value()) << c.typed;
  if (accepted) {
    EXPECT_EQ(*four, *c.ut);
  }
}

// "2400" is past the last minute of the day and "1260" has a minute of 60. "9:3" has three
// characters like "930", but they are not all digits, so no leading zero rescues it.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimeRule,
    ::testing::Values(TimeCase{"930", "0930"}, TimeCase{"0000", "0000"}, TimeCase{"2359", "2359"},
                      TimeCase{"2400", std::nullopt}, TimeCase{"2959", std::nullopt},
                      TimeCase{"3000", std::nullopt}, TimeCase{"1260", std::nullopt},
                      TimeCase{"93", std::nullopt}, TimeCase{"12345", std::nullopt},
                      TimeCase{"9:30", std::nullopt}, TimeCase{"9:3", std::nullopt},
                      TimeCase{"", std::nullopt}, TimeCase{"\x1b", std::nullopt},
                      TimeCase{"12a0", std::nullopt}));

// One slot field typed on row 6 of the entry window, as the day loop would call it.
class SlotFieldRun : public ::testing::Test {
 protected:
  SlotFieldRun() {
    set_start_up_values(state);
    // Set after the start-up values so that they cannot overwrite it. Tests that need another
    // setting change it before run().
    state.numeric_substitution = "Y";
  }

  FieldOutcome run(const std::string& script, FieldCode code, int slot = 2) {
    // A new console for each run: the pause count and the status line start afresh, and both can
    // still be read after run() returns.
    console_.emplace(script);
    state.profile.field_order.slot(slot) = code;
    screen().set_window(ENTRY_WINDOW_TOP, ENTRY_WINDOW_BOTTOM);
    for (const auto& [column, text] : shown) {
      screen().locate(ROW, column);
      screen().write(text);
    }
    // enter_slot_field starts where the cursor stands, so the caller has to put it on the slot's
    // column first.
    screen().locate(ROW, entry_column(slot));
    const FieldOutcome outcome = enter_slot_field(console_->console, state, record, slot);
    // Holds for each outcome, back as well as next: the cursor is left at the start of the
    // following row.
    EXPECT_EQ(screen().cursor_row(), ROW + 1);
    EXPECT_EQ(screen().cursor_column(), 1);
    return outcome;
  }

  // Valid only once run() has made the console; before that console_ is empty.
  Screen& screen() { return console_->screen; }
  std::string status() { return trim(screen().row_text(STATUS_ROW)); }
  int pauses() { return console_->pause.count; }

  static constexpr int ROW = 6;
  ProgramState state;
  DayRecord record;
  std::vector<std::pair<int, std::string>> shown;  // what the row shows before the field
  std::optional<TestConsole> console_;
};

TEST_F(SlotFieldRun, SeeingShowsTheLetterAndKeepsItFilledToFive) {
  EXPECT_EQ(run("2<Enter>", FieldCode::SEE), FieldOutcome::next);
  EXPECT_EQ(record.seeing, "F    ");
  EXPECT_EQ(screen().row_text(ROW, 8, 13), "F     ");
}

TEST_F(SlotFieldRun, EmptySeeingShowsDashes) {
  run("<Enter>", FieldCode::SEE);
  EXPECT_EQ(record.seeing, " --- ");
  // The dashes are written to the screen as well as the record, although nothing was typed.
  EXPECT_EQ(screen().row_text(ROW, 8, 12), " --- ");
}

TEST_F(SlotFieldRun, LongSeeingKeepsFiveAndBlanksTheRest) {
  run("ABCDEFGH<Enter>", FieldCode::SEE);
  EXPECT_EQ(record.seeing, "ABCDE");
  EXPECT_EQ(trim(screen().row_text(ROW)), "ABCDE");
}

TEST_F(SlotFieldRun, LongSeeingInTheLastSlotStaysOnTheDaysRow) {
  run("ABCDEFGH<Enter>", FieldCode::SEE, 11);
  EXPECT_EQ(record.seeing, "ABCDE");
  // Slot 11 starts at column 71, which leaves ten columns up to 80: five letters and five blanks.
  // The row below must stay empty, so nothing has wrapped.
  EXPECT_EQ(screen().row_text(ROW, 71), "ABCDE     ");
  EXPECT_EQ(trim(screen().row_text(ROW + 1)), "");
}

struct EscCase {
  const char* substitution;
  const char* seeing;
};

// SlotFieldRun already derives from ::testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class SeeingEsc : public SlotFieldRun, public ::testing::WithParamInterface<EscCase> {};

// Esc is a key, never a seeing: it must not reach the report.
TEST_P(SeeingEsc, CountsAsAnEmptyField) {
  state.numeric_substitution = GetParam().substitution;
  // The "xy" typed before Esc is dropped, and the field still ends with next, not back.
  EXPECT_EQ(run("xy<Esc>", FieldCode::SEE), FieldOutcome::next);
  EXPECT_EQ(record.seeing, GetParam().seeing);
  EXPECT_EQ(screen().row_text(ROW, 8, 12), GetParam().seeing);
}

INSTANTIATE_TEST_SUITE_P(Substitution, SeeingEsc,
                         ::testing::Values(EscCase{"Y", " --- "}, EscCase{"N", "     "}));

TEST_F(SlotFieldRun, ThreeDigitTimeGetsItsLeadingZero) {
  EXPECT_EQ(run("930<Enter>", FieldCode::UT, 3), FieldOutcome::next);
  EXPECT_EQ(record.ut, "0930");
  EXPECT_EQ(screen().row_text(ROW, 15, 19), "0930 ");
  EXPECT_EQ(pauses(), 0);
}

TEST_F(SlotFieldRun, RefusedTimeIsAskedAgainUntilValid) {
  record.ut = "1111";
  // Four entries are refused, Esc among them, and each costs one pause. The message stays on the
  // status line after 2359 is accepted.
  EXPECT_EQ(run("3000<Enter>9:30<Enter><Esc>1260<Enter>2359<Enter>", FieldCode::UT, 3),
            FieldOutcome::next);
  EXPECT_EQ(record.ut, "2359");
  EXPECT_EQ(status(), "Invalid U.T.!");
  EXPECT_EQ(pauses(), 4);
  EXPECT_EQ(screen().row_text(ROW, 15, 19), "2359 ");
}

TEST_F(SlotFieldRun, RefusedTimeCanBeLeftWithUp) {
  record.ut = "1111";
  EXPECT_EQ(run("93<Enter><Up>", FieldCode::UT, 3), FieldOutcome::back);
  // Going back from a refused time keeps the earlier one, unlike a count, which Up sets to -1.
  EXPECT_EQ(record.ut, "1111");
}

struct CountCase {
  FieldCode code;
  const char* typed;
  int count;
};

class CountRule : public SlotFieldRun, public ::testing::WithParamInterface<CountCase> {};

TEST_P(CountRule, ReadsTheNumberTyped) {
  const auto& c = GetParam();
  EXPECT_EQ(run(std::string(c.typed), c.code, 4), FieldOutcome::next);
  const DayRecord& r = record;
  const int counts[] = {r.g, r.s, r.w, r.ng, r.sg, r.ns, r.ss};
  // The array follows the order of the FieldCode values from G to SS, so NG, three after G, picks
  // r.ng. Reordering the enum would make this read the wrong count.
  EXPECT_EQ(counts[static_cast<int>(c.code) - static_cast<int>(FieldCode::G)], c.count);
  EXPECT_EQ(pauses(), 0);  // the other counts are not given: no check has anything to compare
}

using enum FieldCode;
using testing::day_counts;
// An empty G, S or W becomes 0, while an empty NG, SG, NS or SS becomes -1, not given. Halves go
// to the even neighbour: 12.5 gives 12 and 13.5 gives 14. Esc after "5" gives NG 0, neither the 5
// nor the -1 of an empty field. 32767 is the largest count that fits.
INSTANTIATE_TEST_SUITE_P(
    Cases, CountRule,
    ::testing::Values(CountCase{G, "<Enter>", 0}, CountCase{S, "<Enter>", 0},
                      CountCase{W, "<Enter>", 0}, CountCase{NG, "<Enter>", -1},
                      CountCase{SG, "<Enter>", -1}, CountCase{NS, "<Enter>", -1},
                      CountCase{SS, "<Enter>", -1}, CountCase{G, "12.5<Enter>", 12},
                      CountCase{S, "13.5<Enter>", 14}, CountCase{W, "+15<Enter>", 15},
                      CountCase{NG, "-0.4<Enter>", 0}, CountCase{SS, "7<Down>", 7},
                      CountCase{NG, "5<Esc>", 0}, CountCase{W, "32767<Enter>", 32767}));

TEST_F(SlotFieldRun, UpMakesTheCountNotGiven) {
  record.g = 3;
  EXPECT_EQ(run("<Up>", FieldCode::G, 4), FieldOutcome::back);
  EXPECT_EQ(record.g, -1);
}

// A typed negative count would be written as "not given" and silence every check it is in.
TEST_F(SlotFieldRun, ACountThatIsNoNumberOrNegativeIsRefusedInPlace) {
  // The refused text stays in the field, and Home lets the user type over it: "l9" with 1 over the
  // letter becomes "19". "-0.6" is refused because it rounds to -1, whereas -0.4 rounds to 0 and
  // is taken.
  const struct {
    FieldCode code;
    const char* keys;
    const char* shown;
  } cases[] = {
      {S, "l9<Enter><Home>1<Enter>", "19"},
      {NG, "-3<Enter><Home>19<Enter>", "19"},
      {W, "-19<Enter><Home>019<Enter>", "019"},
      {SS, "-0.6<Enter><Home>0019<Enter>", "0019"},
  };
  for (const auto& c : cases) {
    // Counts left from the case before would set off the checks between counts and add pauses to
    // the one expected.
    record = DayRecord{};
    EXPECT_EQ(run(c.keys, c.code, 5), FieldOutcome::next) << c.keys;
    const DayRecord& r = record;
    const int counts[] = {r.g, r.s, r.w, r.ng, r.sg, r.ns, r.ss};
    EXPECT_EQ(counts[static_cast<int>(c.code) - static_cast<int>(G)], 19) << c.keys;
    EXPECT_EQ(status(), "Invalid count!") << c.keys;
    EXPECT_EQ(pauses(), 1) << c.keys;  // "19" after mending is a count
    // Columns 29 to 35 are the seven cells of slot 5.
    EXPECT_EQ(trim(screen().row_text(ROW, 29, 35)), c.shown) << c.keys;
  }
}

// An empty total after the counts it sums is worked out, shown and kept; before them, or
// with one of them not given, it keeps its own meaning.
TEST_F(SlotFieldRun, AnEmptySumIsWorkedOutFromTheCountsBeforeIt) {
  // W is 10 x 3 + 27 = 57, G is 2 + 1 and S is 8 + 4. A negative part such as -3 counts as not
  // given, so G falls back to 0 and its cells stay blank. Two zeros are given counts, so their sum
  // is shown as "0".
  const struct {
    FieldCode code;
    DayRecord before;
    int count;
    const char* shown;
  } cases[] = {
      {W, day_counts(3, 27), 57, "57"},
      {G, day_counts(-1, -1, -1, 2, 1), 3, "3"},
      {S, day_counts(-1, -1, -1, -1, -1, 8, 4), 12, "12"},
      {W, day_counts(3), 0, ""},
      {G, day_counts(-1, -1, -1, 2, -3), 0, ""},
      {S, day_counts(-1, -1, -1, -1, -1, 0, 0), 0, "0"},
  };
  for (const auto& c : cases) {
    record = c.before;
    run("<Enter>", c.code, 4);
    const DayRecord& r = record;
    const int counts[] = {r.g, r.s, r.w};
    EXPECT_EQ(counts[static_cast<int>(c.code) - static_cast<int>(G)], c.count);
    EXPECT_EQ(trim(screen().row_text(ROW, 22, 28)), c.shown);
    EXPECT_EQ(pauses(), 0);  // a worked-out total agrees with its counts
  }
}

TEST_F(SlotFieldRun, CountOutsideSixteenBitsIsRefusedInPlace) {
  // Both entries lie just or far outside -32768 to 32767. The negative one also gets the range
  // message, not "Invalid count!", so the range is judged before the sign.
  EXPECT_EQ(run("40000<Enter>-32769<Enter>12<Enter>", FieldCode::S, 5), FieldOutcome::next);
  EXPECT_EQ(record.s, 12);
  EXPECT_EQ(status(), "Count out of range!");
  EXPECT_EQ(pauses(), 2);
}

TEST_F(SlotFieldRun, GroupsRunTheWolfCheckThenTheGroupCheck) {
  record.w = 50;
  record.s = 12;
  record.ng = 2;
  record.sg = 2;
  run("3<Enter>", FieldCode::G, 4);  // 10 x 3 + 12 is not 50, and 2 + 2 is not 3
  EXPECT_EQ(pauses(), 2);
  // Both warnings use the same status line, so the text left there belongs to the check that ran
  // last.
  EXPECT_EQ(status(), "Group count error!");
  EXPECT_EQ(record.g, 3);  // the checks only warn
}

struct CheckRunCase {
  FieldCode code;
  const char* message;
};

class CountChecksRun : public SlotFieldRun, public ::testing::WithParamInterface<CheckRunCase> {};

// Every count field runs the checks that involve it; all counts disagree here.
TEST_P(CountChecksRun, WarnWithTheLastCheckOnTheStatusLine) {
  // With ones throughout, no check can hold: 10 x 1 + 1 is 11, not 1, and 1 + 1 is 2, not 1, for
  // groups and for spots.
  record.g = 1;
  record.s = 1;
  record.w = 1;
  record.ng = record.sg = record.ns = record.ss = 1;
  run("1<Enter>", GetParam().code, 4);
  EXPECT_EQ(status(), GetParam().message);
}

// S takes part in both the Wolf check and the spot check; its message shows that the spot check
// runs last.
INSTANTIATE_TEST_SUITE_P(Cases, CountChecksRun,
                         ::testing::Values(CheckRunCase{S, "Spot count error!"},
                                           CheckRunCase{W, "Wolf number error!"},
                                           CheckRunCase{NG, "Group count error!"},
                                           CheckRunCase{SG, "Group count error!"},
                                           CheckRunCase{NS, "Spot count error!"},
                                           CheckRunCase{SS, "Spot count error!"}));

TEST_F(SlotFieldRun, ConsistentCountsStaySilent) {
  // All three checks hold once 27 is typed: 10 x 3 + 27 = 57, 1 + 2 = 3 and 20 + 7 = 27.
  record.w = 57;
  record.g = 3;
  record.ng = 1;
  record.sg = 2;
  record.ns = 20;
  record.ss = 7;
  run("27<Enter>", FieldCode::S, 5);
  EXPECT_EQ(pauses(), 0);
  EXPECT_EQ(record.s, 27);
}

TEST_F(SlotFieldRun, PlaceholderKeepsNothing) {
  record.ut = "1200";
  // Comparing the formatted line before and after covers whatever the report would show of the
  // record, not just the time set here.
  const std::string before = format_day_line(record, "ABCD");
  EXPECT_EQ(run("xyz<Enter>", FieldCode::OTHER, 3), FieldOutcome::next);
  EXPECT_EQ(format_day_line(record, "ABCD"), before);
  EXPECT_EQ(screen().row_text(ROW, 15, 17), "xyz");
}

// A field answers from its own cells only: an empty one never takes the next field's value,
// and typing in it leaves that value shown.
TEST_F(SlotFieldRun, AFieldReadsAndBlanksItsOwnCellsOnly) {
  // Column 29 is the first cell of slot 5, right after the last cell of slot 4, where the empty
  // field is read.
  shown = {{29, "12"}};
  run("<Enter>", FieldCode::G, 4);
  EXPECT_EQ(record.g, 0);
  EXPECT_EQ(screen().row_text(ROW, 29, 30), "12");

  // The cursor stops at the field's last cell (column 28), short of the next field.
  shown = {{22, "7"}, {29, "12"}};
  // 345 fills columns 22 to 24 and leaves the cursor at 25. Five steps right would reach 30, but
  // it stops at 28, where the 1 lands beside the neighbour's 12. The blanks between end the
  // number, so the count is 345.
  run("345<Right><Right><Right><Right><Right>1<Enter>", FieldCode::G, 4);
  EXPECT_EQ(record.g, 345);
  EXPECT_EQ(screen().row_text(ROW, 22, 30), "345   112");
}

}  // namespace
}  // namespace spotentry
