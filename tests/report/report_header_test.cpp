/*
 * Checks the header block that opens a report, byte for byte: banner with date and time, observer
 * lines, month, information lines and column headings, each ended by CR LF. Most tests fill a
 * ProgramState, write the header through an AppendFile in the test's own folder and compare the
 * bytes read back. The layout test takes the text straight from report_header_text, and the
 * rounding table calls format_banner alone, so neither needs a file. Clock readings are fixed by
 * the tests, which makes the banner predictable.
 */
#include "report/report_header.h"

#include <gtest/gtest.h>

#include <string>

#include "common/files.h"
#include "flow/program_state.h"
#include "support/report_lines.h"
#include "support/temp_dir.h"
#include "support/test_console.h"

namespace spotentry {
namespace {

using testing::InTempDir;
using testing::TestConsole;

using testing::REPORT_HEADINGS;

// `id` is passed with its padding, as in "AB  ", because the tests check that the blanks reach the
// report. NINFO is left as ProgramState sets it, and a test that expects information lines sets it
// itself.
ProgramState observer(std::string id) {
  ProgramState state;
  state.profile.observer_id = std::move(id);
  state.profile.observer_name = "Ann Smith";
  state.profile.address1 = "12 Hill Road";
  state.profile.address2 = "";  // an empty field still gives its line
  state.profile.address3 = "Townsville";
  state.profile.email = "ann@example.org";
  state.month_year_text = "JANUARY 1996";
  return state;
}

// The header written through an opened report, as the flow writes it.
class ReportHeader : public InTempDir {
 protected:
  // The file is closed before it is read back, so the comparison sees the finished report. The
  // default reading has 0 hundredths, so the banner shows its seconds unrounded.
  std::string write_header(ProgramState& state, ClockReading reading = {1996, 1, 31, 21, 5, 9, 0}) {
    TestConsole t("", reading);
    state.report_file = AppendFile::open("AB9601.RAW");
    write_report_header(t.console, state.report_file, state.profile, state.month_year_text);
    state.report_file.close();
    return read_file("AB9601.RAW");
  }
};

TEST_F(ReportHeader, FourCharacterIdentifierWithoutInformationLines) {
  ProgramState state = observer("ABCD");
  EXPECT_EQ(write_header(state), std::string("********* TELVOR 01-31-1996   21:05:09\r\n"
                                             "Solar data from: ABCD\r\n"
                                             "Ann Smith\r\n"
                                             "12 Hill Road\r\n"
                                             "\r\n"
                                             "Townsville\r\n"
                                             "ann@example.org\r\n"
                                             "For the month of: JANUARY 1996\r\n") +
                                     REPORT_HEADINGS);
}

// NINFO alone decides how many information lines are written: the third one has text but must not
// appear while NINFO is 2.
TEST_F(ReportHeader, ShortIdentifierKeepsItsPaddingAndInformationLinesFollowTheMonth) {
  ProgramState state = observer("AB  ");
  state.profile.info_lines[0] = "Refractor 80 mm, projection";
  state.profile.info_lines[1] = "Seeing after Kiepenheuer";
  state.profile.info_lines[2] = "not written: above NINFO";
  state.profile.NINFO = 2;
  EXPECT_EQ(write_header(state), std::string("********* TELVOR 01-31-1996   21:05:09\r\n"
                                             "Solar data from: AB  \r\n"
                                             "Ann Smith\r\n"
                                             "12 Hill Road\r\n"
                                             "\r\n"
                                             "Townsville\r\n"
                                             "ann@example.org\r\n"
                                             "For the month of: JANUARY 1996\r\n"
                                             "Refractor 80 mm, projection\r\n"
                                             "Seeing after Kiepenheuer\r\n") +
                                     REPORT_HEADINGS);
}

// Four blanks count as no identifier. The name then moves up into the "From: " line, so the header
// has one line fewer before the address than with an identifier.
TEST_F(ReportHeader, NoIdentifierGivesTheFromLine) {
  ProgramState state = observer("    ");
  state.profile.info_lines[0] = "Binoculars";
  state.profile.NINFO = 1;
  EXPECT_EQ(write_header(state), std::string("********* TELVOR 01-31-1996   21:05:09\r\n"
                                             "From: Ann Smith\r\n"
                                             "12 Hill Road\r\n"
                                             "\r\n"
                                             "Townsville\r\n"
                                             "ann@example.org\r\n"
                                             "For the month of: JANUARY 1996\r\n"
                                             "Binoculars\r\n") +
                                     REPORT_HEADINGS);
}

TEST_F(ReportHeader, EveryFieldEmptyStillGivesEveryLine) {
  ProgramState state;
  state.profile.observer_id = "    ";
  state.month_year_text = "MAY 2005";
  state.profile.NINFO = MAX_INFO_LINES;
  std::string info;
  for (int i = 0; i < MAX_INFO_LINES; ++i) {
    state.profile.info_lines[i] = "line " + std::to_string(i + 1);
    info += "line " + std::to_string(i + 1) + "\r\n";
  }
  // The five line ends after "From: " belong to the empty name, the three address lines and the
  // e-mail.
  EXPECT_EQ(write_header(state, {2005, 5, 1, 0, 0, 0, 0}),
            "********* TELVOR 05-01-2005   00:00:00\r\n"
            "From: \r\n\r\n\r\n\r\n\r\n"
            "For the month of: MAY 2005\r\n" +
                info + REPORT_HEADINGS);
}

// An extended report gets its new header right after its last byte.
TEST_F(ReportHeader, FollowsTheLastLineOfAnExistingReport) {
  // The old report has to be there before write_header opens it, since the test is about appending
  // to existing bytes.
  write_file("AB9601.RAW", "earlier day line\r\n");
  ProgramState state = observer("AB  ");
  const std::string report = write_header(state);
  // rfind from position 0 can match only at the very start, so this is a prefix check: the old
  // line comes first and the banner follows with nothing between.
  EXPECT_EQ(report.rfind("earlier day line\r\n********* TELVOR 01-31-1996   21:05:09\r\n", 0), 0u)
      << report;
  // 79 bytes are the 77 characters of the headings and their CR LF.
  EXPECT_EQ(report.substr(report.size() - 79), REPORT_HEADINGS);
}

// A full disk is not taken for success: the failure leaves for the flow to report.
TEST(ReportHeaderFailure, AFailedWriteIsAFileError) {
  // /dev/full opens like a file but refuses every write with "no space left". The error has to
  // come out of write_report_header itself, as the test never closes the file.
  ProgramState state = observer("ABCD");
  state.report_file = AppendFile::open("/dev/full");
  TestConsole t("");
  EXPECT_THROW(
      write_report_header(t.console, state.report_file, state.profile, state.month_year_text),
      FileError);
}

TEST(ReportHeaderLayout, HeadingsAreSeventySevenCharactersAndBannerThirtyEight) {
  const ProgramState state = observer("ABCD");
  const std::string block =
      report_header_text(state.profile, state.month_year_text, {1996, 1, 31, 21, 5, 9, 0});
  // The search runs from the end, so the size below covers just the last "| Day" and what follows
  // it, line end included.
  const std::string headings = block.substr(block.rfind("| Day"));
  EXPECT_EQ(headings.size(), 77u + 2u);
  // find counts from 0, so the first CR LF at 38 means a banner of 38 characters: 17 up to the
  // date, 10 for it, 3 blanks and 8 for the time.
  EXPECT_EQ(block.find("\r\n"), 38u);
  EXPECT_EQ(block.find("01-31-1996"), 17u);  // column 18
  EXPECT_EQ(block.find("21:05:09"), 30u);    // column 31
}

// The last number of a reading is the hundredths: 49 leaves 21:05:09 as it is, 50 makes it
// 21:05:10.
struct Rounding {
  ClockReading reading;
  std::string banner;
};

class BannerRounding : public ::testing::TestWithParam<Rounding> {};

TEST_P(BannerRounding, RoundsTheSecondsByTheHundredths) {
  EXPECT_EQ(format_banner(GetParam().reading), GetParam().banner);
}

INSTANTIATE_TEST_SUITE_P(
    Readings, BannerRounding,
    ::testing::Values(
        Rounding{{1996, 1, 31, 21, 5, 9, 49}, "********* TELVOR 01-31-1996   21:05:09"},
        Rounding{{1996, 1, 31, 21, 5, 9, 50}, "********* TELVOR 01-31-1996   21:05:10"},
        // 59.50 seconds shows the next minute, and the next hour when the minute is 59.
        Rounding{{1996, 1, 31, 21, 5, 59, 50}, "********* TELVOR 01-31-1996   21:06:00"},
        Rounding{{1996, 1, 31, 21, 59, 59, 99}, "********* TELVOR 01-31-1996   22:00:00"},
        Rounding{{1996, 1, 31, 23, 59, 59, 49}, "********* TELVOR 01-31-1996   23:59:59"},
        // The last half second of the day stays on its own date, never 24:00:00.
        Rounding{{1996, 1, 31, 23, 59, 59, 50}, "********* TELVOR 01-31-1996   23:59:59"},
        Rounding{{1999, 12, 31, 23, 59, 59, 99}, "********* TELVOR 12-31-1999   23:59:59"},
        Rounding{{2005, 7, 4, 0, 0, 0, 0}, "********* TELVOR 07-04-2005   00:00:00"}));

}  // namespace
}  // namespace spotentry
