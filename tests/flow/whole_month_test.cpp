// A whole month keyed in headless, from an empty folder through the questionnaire, the month
// and the header to the last day: the report must come out byte for byte.
#include "support/whole_month.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "console/clock.h"
#include "flow/program_state.h"
#include "flow/run.h"
#include "support/temp_dir.h"
#include "support/test_console.h"

namespace spotentry::testing {
namespace {

class WholeMonth : public InTempDir {};

TEST_F(WholeMonth, HeadlessRunWritesTheExpectedReport) {
  const auto reading = parse_clock_reading(WHOLE_MONTH_CLOCK);
  ASSERT_TRUE(reading.has_value());
  TestConsole t(whole_month_steps().key_script(), *reading);
  ProgramState state;

  ASSERT_EQ(run_program(t.console, state), 0);
  EXPECT_EQ(t.keys.remaining(), 0u);
  EXPECT_EQ(read_file("JD9601.RAW"), whole_month_report());
  EXPECT_EQ(state.profile.field_order.NFIELDS, 10);
  // One warning (day 12), one refused day and one refused remark, each shown with a pause.
  EXPECT_EQ(t.pause.count, 3);
}

}  // namespace
}  // namespace spotentry::testing
