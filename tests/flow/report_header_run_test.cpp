// A headless run from the profile to the first day prompt: the new report opens with the header
// built from the profile, the month answer and the clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "flow/program_state.h"
#include "flow/run.h"
#include "support/report_lines.h"
#include "support/sample_profile.h"
#include "support/temp_dir.h"
#include "support/test_console.h"

namespace spotentry {
namespace {

using testing::InTempDir;
using testing::TestConsole;

using testing::REPORT_HEADINGS;

class ReportHeaderRun : public InTempDir {
 protected:
  // Month answer, Enter on the proposed report name, then Esc in the day field.
  int run(const std::string& script, ClockReading reading) {
    TestConsole t(script, reading);
    ProgramState state;
    const int status = run_program(t.console, state);
    report_name = state.report_file_name;
    return status;
  }
  std::string report_name;
};

TEST_F(ReportHeaderRun, NewReportStartsWithTheHeader) {
  write_file("SPROFILE.DAT", std::string("AB\r\nAnn Smith\r\n12 Hill Road\r\n\r\nTownsville\r\n"
                                         "ann@example.org\r\nRefractor 80 mm\r\n"
                                         "Projection, 150 mm image\r\n//END\r\n") +
                                 testing::STANDARD_ORDER_LINES);
  // 59.50 seconds shows the next minute.
  ASSERT_EQ(run("jan 1996<Enter><Enter><Esc>", {1996, 2, 3, 8, 14, 59, 50}), 0);

  EXPECT_EQ(report_name, "AB9601.RAW");
  EXPECT_EQ(read_file("AB9601.RAW"), std::string("********* TELVOR 02-03-1996   08:15:00\r\n"
                                                 "Solar data from: AB  \r\n"
                                                 "Ann Smith\r\n"
                                                 "12 Hill Road\r\n"
                                                 "\r\n"
                                                 "Townsville\r\n"
                                                 "ann@example.org\r\n"
                                                 "For the month of: JANUARY 1996\r\n"
                                                 "Refractor 80 mm\r\n"
                                                 "Projection, 150 mm image\r\n") +
                                         REPORT_HEADINGS);
}

// No name is proposed for a profile without an identifier; the observer types one.
TEST_F(ReportHeaderRun, NoIdentifierAndARefusedMonthFirst) {
  write_file("SPROFILE.DAT", std::string("\r\nBob Jones\r\n\r\n\r\n\r\n\r\n//END\r\n") +
                                 testing::STANDARD_ORDER_LINES);
  ASSERT_EQ(
      run("1996 jan<Enter>Sept. 2021<Enter>2109.RAW<Enter><Esc>", {2021, 10, 1, 23, 59, 59, 50}),
      0);

  EXPECT_EQ(report_name, "2109.RAW");
  EXPECT_EQ(read_file("2109.RAW"), std::string("********* TELVOR 10-01-2021   23:59:59\r\n"
                                               "From: Bob Jones\r\n"
                                               "\r\n\r\n\r\n\r\n"
                                               "For the month of: SEPTEMBER 2021\r\n") +
                                       REPORT_HEADINGS);
}

// An existing report confirmed with a letter other than Y gets a further header right after
// its last line; confirmed with Y it gets none.
TEST_F(ReportHeaderRun, ExtendedReportGetsAHeaderOnlyForAnotherAnswer) {
  write_file("SPROFILE.DAT", std::string("ABCD\r\nAnn Smith\r\n\r\n\r\n\r\n\r\n//END\r\n") +
                                 testing::STANDARD_ORDER_LINES);
  const std::string earlier = "earlier day line\r\n";
  write_file("ABCD9612.RAW", earlier);

  ASSERT_EQ(run("dec 96<Enter><Enter><Enter><Esc>", {1997, 1, 2, 10, 0, 0, 0}), 0);
  EXPECT_EQ(read_file("ABCD9612.RAW"), earlier);

  ASSERT_EQ(run("dec 96<Enter><Enter>x<Enter><Esc>", {1997, 1, 2, 10, 0, 0, 0}), 0);
  EXPECT_EQ(read_file("ABCD9612.RAW"), earlier +
                                           "********* TELVOR 01-02-1997   10:00:00\r\n"
                                           "Solar data from: ABCD\r\n"
                                           "Ann Smith\r\n"
                                           "\r\n\r\n\r\n\r\n"
                                           "For the month of: DECEMBER 1996\r\n" +
                                           REPORT_HEADINGS);
}

}  // namespace
}  // namespace spotentry
