#include "entry/day_line.h"

#include <gtest/gtest.h>

#include <string>

#include "common/files.h"
#include "support/temp_dir.h"

namespace spotentry {
namespace {

using testing::InTempDir;

DayRecord record_of(std::int16_t day, std::string seeing, std::string ut, std::int16_t g,
                    std::int16_t s, std::int16_t w, std::int16_t ng, std::int16_t sg,
                    std::int16_t ns, std::int16_t ss, std::string remark) {
  DayRecord r;
  r.day = day;
  r.seeing = std::move(seeing);
  r.ut = std::move(ut);
  r.g = g;
  r.s = s;
  r.w = w;
  r.ng = ng;
  r.sg = sg;
  r.ns = ns;
  r.ss = ss;
  r.remark = std::move(remark);
  return r;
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
                 record_of(7, "G    ", "0930", 3, 12, 42, 2, 1, 8, 4, " faculae near limb"),
                 "   7   G      0930     3    12    42     2     1     8     4 | ABCD | "
                 " faculae near limb\r\n"},
        LineCase{"worked_example_spotless_day",
                 record_of(15, " --- ", "1345", 0, 0, 0, -1, -1, -1, -1, ""),
                 "  15    ---   1345     0     0     0     -     -     -     - | ABCD | \r\n"},
        LineCase{"worked_example_no_counts",
                 record_of(23, "F    ", "1100", -1, -1, -1, -1, -1, -1, -1, ""),
                 "  23   F      1100     -     -    -1     -     -     -     - | ABCD | \r\n"},
        // 1234 groups: "  %1234 " pushes everything after it two columns right.
        LineCase{"groups_overflow", record_of(1, "G    ", "0800", 1234, 5, 12345, 0, 0, 0, 0, ""),
                 "   1   G      0800   %1234     5 12345     0     0     0     0 | ABCD | \r\n"},
        LineCase{"four_digit_counts_fit_but_five_overflow",
                 record_of(31, "E    ", "2959", 999, 9999, 32767, 10000, 9999, 10000, 12345, ""),
                 "  31   E      2959   999  9999 32767  %10000  9999  %10000  %12345 | ABCD | "
                 "\r\n"},
        // A negative count typed by the observer: the dash piece, but the Wolf number itself.
        LineCase{"negative_counts", record_of(2, "P    ", "1200", -3, -3, -3, -3, -3, -3, -3, ""),
                 "   2   P      1200     -     -    -3     -     -     -     - | ABCD | \r\n"},
        LineCase{"wolf_number_limits", record_of(3, "B    ", "1200", 0, 0, -9999, 0, 0, 0, 0, ""),
                 "   3   B      1200     0     0 -9999     0     0     0     0 | ABCD | \r\n"},
        LineCase{"wolf_number_below_template",
                 record_of(3, "B    ", "1200", 0, 0, -32768, 0, 0, 0, 0, ""),
                 "   3   B      1200     0     0 %-32768     0     0     0     0 | ABCD | \r\n"},
        // No UT, SEE or W in the field order: the start-of-day seeing, an empty time (three
        // blanks, the rest four columns left) and a Wolf number of -1.
        LineCase{"order_without_ut_see_w",
                 record_of(9, " --- ", "", 4, 20, -1, 2, 2, 10, 10, " hazy"),
                 "   9    ---        4    20    -1     2     2    10    10 | ABCD |  hazy\r\n"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(DayLine, WritesTheRemarkWholeAndTheIdentifierWithItsBlanks) {
  const std::string remark = " " + std::string(79, 'r');
  const auto line =
      format_day_line(record_of(5, "G    ", "1000", 1, 1, 11, 1, 0, 1, 0, remark), "AB  ");
  EXPECT_EQ(line.substr(61, 8), "| AB   |");
  EXPECT_EQ(line.substr(69), " " + remark + "\r\n");
  EXPECT_EQ(line.size(), 69u + 1 + 80 + 2);
}

class DayLineFile : public InTempDir {};

TEST_F(DayLineFile, AppendsOneLineAfterWhatTheReportHolds) {
  write_file("R.RAW", "header\r\n");
  ProgramState state;
  state.profile.observer_id = "ABCD";
  state.report_file = AppendFile::open("R.RAW");
  const auto day = record_of(15, " --- ", "1345", 0, 0, 0, -1, -1, -1, -1, "");
  write_day_line(state, day);
  write_day_line(state, day);
  state.report_file.close();
  const std::string line = format_day_line(day, "ABCD");
  EXPECT_EQ(read_file("R.RAW"), "header\r\n" + line + line);
}

TEST(DayLineFailure, AFullDiskIsAFileErrorThatNamesTheFile) {
  ProgramState state;
  state.profile.observer_id = "ABCD";
  state.report_file = AppendFile::open("/dev/full");
  try {
    write_day_line(state, record_of(1, "G    ", "0800", 0, 0, 0, 0, 0, 0, 0, ""));
    FAIL() << "a write to a full disk reported success";
  } catch (const FileError& error) {
    EXPECT_NE(std::string(error.what()).find("/dev/full"), std::string::npos) << error.what();
  }
}

}  // namespace
}  // namespace spotentry
