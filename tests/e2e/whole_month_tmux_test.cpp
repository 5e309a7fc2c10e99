// The whole month of whole_month_test.cpp typed into the real program in a terminal: each answer
// is sent once the program waits for it (every edit throws away keys typed ahead), and the
// report must be the same byte for byte.
#include "whole_month_tmux.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/temp_dir.h"
#include "support/tmux_session.h"

namespace spotentry::testing {
namespace {

class WholeMonthInTmux : public InTempDir {};

TEST_F(WholeMonthInTmux, RealProgramWritesTheSameReport) {
  SPOTENTRY_SKIP_WITHOUT_TMUX();
  TmuxSession session(TmuxOptions().in_folder(dir()).with_args(
      {"--clock", WHOLE_MONTH_CLOCK, "--status-pause", "0"}));

  const MonthSteps month = whole_month_steps();
  for (const MonthStep& step : month.steps()) {
    ASSERT_TRUE(ready_for(session, step));
    type(session, step);
  }

  EXPECT_EQ(session.wait_for_exit(), 0) << session.capture();
  EXPECT_EQ(read_file(dir() / "JD9601.RAW"), whole_month_report());
  EXPECT_EQ(session.stty_after(), session.stty_before());
}

}  // namespace
}  // namespace spotentry::testing
