// The month so far and the question about a day keyed again, at a real terminal.
#include <gtest/gtest.h>

#include <string>

#include "support/report_lines.h"
#include "support/sample_profile.h"
#include "support/temp_dir.h"
#include "support/tmux_session.h"

namespace spotentry {
namespace {

using testing::TmuxOptions;
using testing::TmuxSession;

class MonthSoFarAtTheTerminal : public testing::InTempDir {};

const std::string JANUARY = "For the month of: JANUARY 1996\r\n";

// Days below 10 get an extra space, so day 2 starts "   2" and day 10 would start "  10", which
// keeps the columns aligned.
std::string day_line(int day) {
  return "  " + std::string(day < 10 ? " " : "") + std::to_string(day) +
         "   G      0930     3    12    42     2     1     8     4 | ABCD |  day " +
         std::to_string(day) + "\r\n";
}

TEST_F(MonthSoFarAtTheTerminal, ShowsTheHeldDaysAndAsksBeforeADayIsKeyedAgain) {
  SPOTENTRY_SKIP_WITHOUT_TMUX();
  // Both files must exist before the session starts: without a profile the program asks its
  // questionnaire first, and the held report is what brings up the append question.
  write_file(dir() / "SPROFILE.DAT", testing::ABCD_PROFILE);
  const std::string report = JANUARY + day_line(1) + day_line(2) + day_line(3);
  write_file(dir() / "ABCD9601.RAW", report);
  TmuxSession session(TmuxOptions().in_folder(dir()).with_args({"--status-pause", "0"}));
  ASSERT_TRUE(session.wait_for_text("Month and year = ")) << session.capture();
  session.send_answer("jan 1996", "Enter");
  ASSERT_TRUE(session.wait_for_text("Output file = ABCD9601.RAW")) << session.capture();
  session.send_keys({"Enter"});
  ASSERT_TRUE(session.wait_for_text("Append? Y")) << session.capture();
  session.send_keys({"Enter"});

  ASSERT_TRUE(session.wait_for_text("3 days in the report; not yet: 4 5 6 7")) << session.capture();
  // Rows 5 to 7 show days 1 to 3, which is why the next day is keyed on row 8.
  EXPECT_EQ(session.row(5).substr(0, 9), "  1    G ");
  EXPECT_EQ(session.row(7).substr(63, 13), "4       day 3");  // after ss
  ASSERT_TRUE(session.answer_at(8, 3, "2"));
  ASSERT_TRUE(session.wait_for_text("Day 2 is in the report: replace it? N")) << session.capture();
  // The question takes 36 characters, so column 37 is where the offered N stands; Y has to be
  // typed over it.
  ASSERT_TRUE(session.wait_for_cursor(22, 37)) << session.capture();
  session.send_answer("Y", "Enter");
  // The old values are the answers: Enter keeps each one.
  for (int slot = 2; slot <= 10; ++slot) ASSERT_TRUE(session.answer_at(8, 7 * slot - 6, ""));
  ASSERT_TRUE(session.answer_at(9, 1, ""));
  ASSERT_TRUE(session.wait_for_text("Day 2 replaced")) << session.capture();
  // Replacing a day adds no row, so the day field is still on row 8.
  ASSERT_TRUE(session.answer_at(8, 3, "", "Escape"));
  EXPECT_EQ(session.wait_for_exit(), 0) << session.capture();
  EXPECT_NE(session.capture().find("spotentry: 1 day written (replacing a day) to ABCD9601.RAW"),
            std::string::npos)
      << session.capture();
  // With each old value kept, the replaced line must come out byte for byte the same and in its
  // old place, with no second day 2.
  EXPECT_EQ(read_file(dir() / "ABCD9601.RAW"), report);
}

}  // namespace
}  // namespace spotentry
