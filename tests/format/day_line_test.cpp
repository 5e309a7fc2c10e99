#include "format/day_line.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "support/day_counts.h"

namespace spotentry {
namespace {

DayRecord record(std::int16_t day, std::string seeing, std::string ut,
                 std::array<std::int16_t, 7> counts, std::string remark) {
  DayRecord r = testing::day_counts(counts[0], counts[1], counts[2], counts[3], counts[4],
                                    counts[5], counts[6]);
  r.day = day;
  r.seeing = std::move(seeing);
  r.ut = std::move(ut);
  r.remark = std::move(remark);
  return r;
}

std::optional<int> given(std::int16_t count) {
  return count < 0 ? std::nullopt : std::optional<int>(count);
}

struct LineCase {
  const char* what;
  DayRecord record;
  std::string line;
};

class DayLineFormat : public ::testing::TestWithParam<LineCase> {};

TEST_P(DayLineFormat, LaysEveryPieceInItsColumns) {
  EXPECT_EQ(format_day_line(GetParam().record, "ABCD"), GetParam().line);
}

// The expected lines are written out whole so that a shifted column shows at once.
INSTANTIATE_TEST_SUITE_P(
    Lines, DayLineFormat,
    ::testing::Values(
        LineCase{"worked_example_full_day",
                 record(7, "G    ", "0930", {3, 12, 42, 2, 1, 8, 4}, " faculae near limb"),
                 "   7   G      0930     3    12    42     2     1     8     4 | ABCD | "
                 " faculae near limb\r\n"},
        LineCase{"worked_example_spotless_day",
                 record(15, " --- ", "1345", {0, 0, 0, -1, -1, -1, -1}, ""),
                 "  15    ---   1345     0     0     0     -     -     -     - | ABCD | \r\n"},
        LineCase{"worked_example_no_counts",
                 record(23, "F    ", "1100", {-1, -1, -1, -1, -1, -1, -1}, ""),
                 "  23   F      1100     -     -    -1     -     -     -     - | ABCD | \r\n"},
        // 1234 groups: "  %1234 " pushes everything after it two columns right.
        LineCase{"groups_overflow", record(1, "G    ", "0800", {1234, 5, 12345, 0, 0, 0, 0}, ""),
                 "   1   G      0800   %1234     5 12345     0     0     0     0 | ABCD | \r\n"},
        LineCase{"four_digit_counts_fit_but_five_overflow",
                 record(31, "E    ", "2959", {999, 9999, 32767, 10000, 9999, 10000, 12345}, ""),
                 "  31   E      2959   999  9999 32767  %10000  9999  %10000  %12345 | ABCD | "
                 "\r\n"},
        // A negative count typed by the observer: the dash piece, but the Wolf number itself.
        LineCase{"negative_counts", record(2, "P    ", "1200", {-3, -3, -3, -3, -3, -3, -3}, ""),
                 "   2   P      1200     -     -    -3     -     -     -     - | ABCD | \r\n"},
        LineCase{"wolf_number_limits", record(3, "B    ", "1200", {0, 0, -9999, 0, 0, 0, 0}, ""),
                 "   3   B      1200     0     0 -9999     0     0     0     0 | ABCD | \r\n"},
        LineCase{"wolf_number_below_template",
                 record(3, "B    ", "1200", {0, 0, -32768, 0, 0, 0, 0}, ""),
                 "   3   B      1200     0     0 %-32768     0     0     0     0 | ABCD | \r\n"},
        // No UT, SEE or W in the field order: the start-of-day seeing, an empty time (three
        // blanks, the rest four columns left) and a Wolf number of -1.
        LineCase{"order_without_ut_see_w",
                 record(9, " --- ", "", {4, 20, -1, 2, 2, 10, 10}, " hazy"),
                 "   9    ---        4    20    -1     2     2    10    10 | ABCD |  hazy\r\n"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(DayLine, WritesTheRemarkWholeAndTheIdentifierWithItsBlanks) {
  const std::string remark = " " + std::string(79, 'r');
  const auto line =
      format_day_line(record(5, "G    ", "1000", {1, 1, 11, 1, 0, 1, 0}, remark), "AB  ");
  EXPECT_EQ(line.substr(61, 8), "| AB   |");
  EXPECT_EQ(line.substr(69), " " + remark + "\r\n");
  EXPECT_EQ(line.size(), 69u + 1 + 80 + 2);
}

// Whatever the program writes reads back as the values it wrote: overflowed and dash pieces,
// an empty time that shifts the counts left, blanks in the identifier, any remark.
TEST(DayLineRead, ReadsBackEveryLineTheProgramWrites) {
  const struct {
    DayRecord record;
    std::string id;
  } cases[] = {
      {record(7, "G    ", "0930", {3, 12, 42, 2, 1, 8, 4}, " faculae near limb"), "ABCD"},
      {record(15, " --- ", "1345", {0, 0, 0, -1, -1, -1, -1}, ""), "ABCD"},
      {record(23, "F    ", "1100", {-1, -1, -1, -1, -1, -1, -1}, ""), "AB  "},
      {record(1, "     ", "", {5, 17, 67, 3, 2, 9, 8}, " no time"), "    "},
      {record(31, "E    ", "", {1234, 10000, 32767, 999, 235, 10000, 0}, ""),
       "Q"
       "   "},
      {record(2, "P    ", "2400", {-3, 4, -32768, 12345, -1, 0, 32767}, " wide"), "XY Z"},
      {record(9, "12345", "0000", {0, 0, 0, 0, 0, 0, 0}, "  two blanks | and bars |"), "A|B "},
      {record(10, "\x82t\xe9  ", "2359", {1, 2, 12, 1, 0, 2, 0}, " caf\x82 \xb0"), "\x8e  1"},
  };
  for (const auto& c : cases) {
    const std::string line = format_day_line(c.record, c.id);
    const std::string text = line.substr(0, line.size() - 2);  // without CR LF
    DayLineValues day;
    std::string reason;
    ASSERT_TRUE(read_day_line(text, day, reason)) << text << ": " << reason;
    EXPECT_EQ(day.day, c.record.day) << text;
    EXPECT_EQ(day.seeing, c.record.seeing) << text;
    EXPECT_EQ(day.ut, c.record.ut.empty() ? std::nullopt : std::optional(c.record.ut)) << text;
    EXPECT_EQ(day.g, given(c.record.g)) << text;
    EXPECT_EQ(day.s, given(c.record.s)) << text;
    EXPECT_EQ(day.w, given(c.record.w)) << text;
    EXPECT_EQ(day.ng, given(c.record.ng)) << text;
    EXPECT_EQ(day.sg, given(c.record.sg)) << text;
    EXPECT_EQ(day.ns, given(c.record.ns)) << text;
    EXPECT_EQ(day.ss, given(c.record.ss)) << text;
    EXPECT_EQ(day.observer, c.id) << text;
    EXPECT_EQ(day.remark, c.record.remark.empty() ? "" : c.record.remark.substr(1)) << text;

    // As the entry screen keeps a day: the same record, a negative count being "not given".
    DayRecord expected = c.record;
    for (const CountPiece& piece : COUNT_PIECES) {
      if (expected.*piece.in_record < 0) expected.*piece.in_record = NOT_GIVEN;
    }
    DayRecord back;
    std::string id;
    ASSERT_TRUE(read_day_record(text, back, id, reason)) << text << ": " << reason;
    EXPECT_EQ(back, expected) << text;
    EXPECT_EQ(id, c.id) << text;
  }
}

// A hand edit may widen a count past the entry screen's 16 bits: the values still read, the
// day record does not, and a line that is no day line gives its reason either way.
TEST(DayLineRead, ADayRecordRefusesWhatTheEntryScreenCannotHold) {
  const struct {
    std::string text, reason;
  } cases[] = {
      {"   7   G      0930     3  %40000    42     2     1     8     4 | ABCD | ",
       "the spot count is too large for the entry screen"},
      {"  %40000   G      0930     3    12    42     2     1     8     4 | ABCD | ",
       "the day is too large for a day of the entry screen"},
      {"   7   G      0930     3    1", "the line stops short in the spot count"},
  };
  for (const auto& c : cases) {
    DayRecord record;
    std::string id, reason;
    EXPECT_FALSE(read_day_record(c.text, record, id, reason)) << c.text;
    EXPECT_EQ(reason, c.reason) << c.text;
  }
  DayLineValues values;
  std::string reason;
  ASSERT_TRUE(read_day_line(cases[0].text, values, reason)) << reason;
  EXPECT_EQ(values.s, 40000);
}

TEST(DayLineRead, NamesWhereALineStopsBeingADayLine) {
  const struct {
    std::string text, reason;
  } cases[] = {
      {"", "an empty line"},
      {"12 Hill Road", "neither a header line nor a day line"},
      {"Townsville", "neither a header line nor a day line"},
      {"   7   G      0930     3    1", "the line stops short in the spot count"},
      // Cut inside the counts: the day is not all there.
      {"   7   G      0930     3    12    42     2     1     8     ",
       "the line stops short in the southern spots"},
      {"   7   G      9:30     3    12    42     2     1     8     4 | ABCD | ",
       "the universal time is out of its columns"},
      {"   7   G      0930     3    1x    42     2     1     8     4 | ABCD | ",
       "the spot count 1x is not a number"},
      {"   7   G      0930     3    3O    42     2     1     8     4 | ABCD | ",
       "the spot count 3O is not a number"},
      // One blank too few before the Wolf number: every piece after it is off by one.
      {"   7   G      0930     3    12   42     2     1     8     4 | ABCD | ",
       "the Wolf number is out of its columns"},
      {"   7   G      0930     3    12    42     2     1     8     4 ! ABCD | ",
       "the observer piece is out of its columns"},
      {"   7   G      0930  %12    12    42     2     1     8     4 | ABCD | ",
       "the group count is out of its columns"},
      {"   7   G      0930     3 %1234567890    42     2     1     8     4 | ABCD | ",
       "the spot count is out of its columns"},
  };
  for (const auto& c : cases) {
    DayLineValues day;
    std::string reason;
    EXPECT_FALSE(read_day_line(c.text, day, reason)) << c.text;
    EXPECT_EQ(reason, c.reason) << c.text;
  }
}

// A line cut after its last count keeps the whole day: it reads, marked cut, and keeps the
// identifier only where its four columns are all there. The entry screen still refuses it.
TEST(DayLineRead, ReadsALineCutInItsObserverPieceFromItsCounts) {
  const std::string counts = "   7   G      0930     3    12    42     2     1     8     4";
  const struct {
    std::string cut;
    std::string_view observer;
  } cases[] = {
      {"", ""},      {" ", ""},           {" |", ""},           {" | ", ""},
      {" | AB", ""}, {" | ABCD", "ABCD"}, {" | ABCD ", "ABCD"},
  };
  for (const auto& c : cases) {
    const std::string text = counts + c.cut;
    DayLineValues day;
    std::string reason;
    ASSERT_TRUE(read_day_line(text, day, reason)) << text << ": " << reason;
    EXPECT_TRUE(day.observer_cut) << text;
    EXPECT_EQ(day.day, 7) << text;
    EXPECT_EQ(day.w, 42) << text;
    EXPECT_EQ(day.ss, 4) << text;
    EXPECT_EQ(day.observer, c.observer) << text;
    EXPECT_EQ(day.remark, "") << text;

    DayRecord record;
    std::string id;
    EXPECT_FALSE(read_day_record(text, record, id, reason)) << text;
    EXPECT_EQ(reason, "the line stops short in the observer piece") << text;
  }
  // A last count not given, cut after its dash.
  DayLineValues day;
  std::string reason;
  ASSERT_TRUE(
      read_day_line("   7   G      0930     3    12    42     -     -     -     -", day, reason))
      << reason;
  EXPECT_TRUE(day.observer_cut);
  EXPECT_EQ(day.ss, std::nullopt);
  // A whole line is not marked cut.
  ASSERT_TRUE(read_day_line(counts + " | ABCD | ", day, reason)) << reason;
  EXPECT_FALSE(day.observer_cut);
}

// Hand edits that keep the columns still read, so that the checks can name what is wrong.
TEST(DayLineRead, ReadsHandEditsThatKeepTheColumns) {
  DayLineValues day;
  std::string reason;
  ASSERT_TRUE(read_day_line("  31   G      2460     3    12    42     -     -     -     - | ABCD |",
                            day, reason))
      << reason;
  EXPECT_EQ(day.day, 31);
  EXPECT_EQ(day.ut, "2460");
  EXPECT_EQ(day.remark, "");
  ASSERT_TRUE(read_day_line(
      "  %123   G      1200     3    12    -1     -     -     -     - | ABCD | ", day, reason))
      << reason;
  EXPECT_EQ(day.day, 123);
  EXPECT_EQ(day.w, std::nullopt);
}

// The quick reading of a line in its usual columns must agree with the walk piece by piece on
// every line: good lines of each shape, each with every byte changed to one that can shift,
// break or fake a piece, and each cut at every length.
TEST(DayLineRead, TheQuickReadingAgreesWithTheWalkOnEveryLine) {
  const std::string lines[] = {
      "   7   G      0930     3    12    42     2     1     8     4 | ABCD |  faculae",
      "  15    ---   1345     0     0     0     -     -     -     - | ABCD | ",
      "   9    ---        4    20    -1     2     2    10    10 | ABCD |  hazy",
      "   2   P      1200     -     -    -3     -     -     -     - | AB   |",
      "  -1   G      0930   999  9999 32767  9999  9999  9999  9999 | ABCD |x",
  };
  const auto same = [](const DayLineValues& a, const DayLineValues& b) {
    return a.day == b.day && a.seeing == b.seeing && a.ut == b.ut && a.g == b.g && a.s == b.s &&
           a.w == b.w && a.ng == b.ng && a.sg == b.sg && a.ns == b.ns && a.ss == b.ss &&
           a.observer == b.observer && a.observer_cut == b.observer_cut && a.remark == b.remark;
  };
  const auto agree = [&](const std::string& text) {
    DayLineValues quick, walked;
    std::string quick_reason, walked_reason;
    const bool read = read_day_line(text, quick, quick_reason);
    ASSERT_EQ(read, read_day_line_piece_by_piece(text, walked, walked_reason)) << text;
    if (read) {
      EXPECT_TRUE(same(quick, walked)) << text;
    } else {
      EXPECT_EQ(quick_reason, walked_reason) << text;
    }
  };
  for (const std::string& line : lines) {
    for (std::size_t at = 0; at < line.size(); ++at) {
      for (const char byte : std::string_view(" -%0|x\t")) {
        std::string changed = line;
        changed[at] = byte;
        agree(changed);
      }
      agree(line.substr(0, at));
    }
  }
}

}  // namespace
}  // namespace spotentry
