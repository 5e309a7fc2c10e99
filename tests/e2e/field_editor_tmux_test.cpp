// The field editor in a real terminal: the editing keys, as each terminal type sends them, reach
// the editor and shape the answer. The month prompt is a 60-column fixed field starting at
// column 18; its answer shows in the report file name proposed next.
#include <gtest/gtest.h>

#include <string>

#include "support/sample_profile.h"
#include "support/temp_dir.h"
#include "support/tmux_session.h"

namespace spotentry::testing {
namespace {

const std::string MONTH_PROMPT = "Month and year = ";
constexpr int MONTH_COLUMN = 18;

class FieldEditorInTmux : public InTempDir, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    InTempDir::SetUp();
    // A readable profile, so the run goes straight to the month.
    write_file(
        "SPROFILE.DAT",
        standard_profile("ED\r\nEd Observer\r\n1 Dome Lane\r\n\r\nHilltop\r\ned@example.org\r\n"));
  }

  // Waits until the cursor stands in `column` (the editor has taken the field).
  static ::testing::AssertionResult cursor_reaches(TmuxSession& session, int column) {
    if (session.wait_for_cursor(0, column)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the cursor never reached column " << column << "\n"
                                         << session.capture();
  }
};

TEST_P(FieldEditorInTmux, EditingKeysShapeTheMonthAnswer) {
  SPOTENTRY_SKIP_WITHOUT_TMUX();
  TmuxSession session(
      TmuxOptions().with_term(GetParam()).in_folder(dir()).with_args({"--status-pause", "0"}));
  ASSERT_TRUE(session.wait_for_text(MONTH_PROMPT)) << session.capture();
  ASSERT_TRUE(cursor_reaches(session, MONTH_COLUMN));

  session.send_text("feb 2096");
  session.send_keys({"Home", "DC", "DC", "DC"});  // " 2096"
  session.send_keys({"IC"});
  session.send_text("jan");                          // inserted: "jan 2096"
  session.send_keys({"IC", "C-Right", "DC", "DC"});  // onto the year: "jan 96"
  session.send_keys({"IC"});
  session.send_text("19");  // "jan 1996"
  session.send_keys({"IC", "End"});
  ASSERT_TRUE(cursor_reaches(session, MONTH_COLUMN + 59));  // the field's end column
  // The cursor cell holds a blank, so the highlight shows the block mark there.
  const std::string month_row = session.row(session.cursor_row());
  EXPECT_EQ(month_row.substr(0, MONTH_COLUMN + 7), MONTH_PROMPT + "jan 1996") << month_row;
  EXPECT_NE(month_row.find("\u25A0", MONTH_COLUMN + 7), std::string::npos) << month_row;
  session.send_keys({"C-Left", "DC"});  // back onto the year's last digit: "jan 199"
  session.send_text("5");
  // A non-ASCII letter and "~" are no keys of the editor: they ring and change nothing. Home
  // after them shows when they have been handled.
  session.send_text("\u00e9~");
  session.send_keys({"Home"});
  ASSERT_TRUE(cursor_reaches(session, MONTH_COLUMN));
  EXPECT_EQ(session.row(session.cursor_row()), MONTH_PROMPT + "jan 1995" + std::string(55, ' '))
      << session.capture();
  session.send_keys({"Enter"});

  ASSERT_TRUE(session.wait_for_text("Output file = ED9501.RAW")) << session.capture();
  ASSERT_TRUE(cursor_reaches(session, 15));
  session.send_keys({"Enter"});
  // The entry screen waits for the first day; Esc there ends the run.
  ASSERT_TRUE(session.wait_for_text("JANUARY 1995")) << session.capture();
  ASSERT_TRUE(cursor_reaches(session, 3));
  session.send_keys({"Escape"});
  EXPECT_EQ(session.wait_for_exit(), 0) << session.capture();
  EXPECT_EQ(session.stty_after(), session.stty_before());
}

INSTANTIATE_TEST_SUITE_P(Terminals, FieldEditorInTmux,
                         ::testing::Values("xterm-256color", "screen"), terminal_case_name);

}  // namespace
}  // namespace spotentry::testing
