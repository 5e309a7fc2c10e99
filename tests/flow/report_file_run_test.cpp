// What a run does to the report file it extends: nothing until a line is written, a header for
// a file that holds no text, and a stop when the file loses its name during the run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "common/files.h"
#include "console/prompts.h"
#include "console/screen.h"
#include "entry/day_entry.h"
#include "entry/entry_screen.h"
#include "flow/program_state.h"
#include "flow/run.h"
#include "support/sample_profile.h"
#include "support/temp_dir.h"
#include "support/test_console.h"

namespace spotentry {
namespace {

const std::string& PROFILE = testing::ABCD_PROFILE;
const std::string REPORT = "ABCD9601.RAW";
const std::string BANNER = "********* TELVOR ";
const std::string DAY7 =
    "7<Enter>1<Enter>930<Enter>3<Enter>12<Enter>42<Enter>2<Enter>1<Enter>"
    "8<Enter>4<Enter>first<Enter>";
const std::string DAY8 =
    "8<Enter>1<Enter>930<Enter>0<Enter>0<Enter>0<Enter><Enter><Enter>"
    "<Enter><Enter><Enter>";
const std::string DAY9 =
    "9<Enter>1<Enter>930<Enter>0<Enter>0<Enter>0<Enter><Enter><Enter>"
    "<Enter><Enter><Enter>";

std::string repeat(const std::string& text, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += text;
  return all;
}

class ReportFileRun : public testing::InTempDir {
 protected:
  int run(const std::string& script) {
    console_ = std::make_unique<testing::TestConsole>(script);
    return run_program(console_->console, state_);
  }
  ProgramState state_;
  std::unique_ptr<testing::TestConsole> console_;
};

// "Append? Y" and then Esc at the first day leaves the report byte for byte as it was, its
// end-of-file mark included.
TEST_F(ReportFileRun, ARunThatWritesNothingLeavesTheReportAsItWas) {
  const std::string before = "   1   G      0930     0     0     0 \r\n\x1a\x1a";
  write_file("SPROFILE.DAT", PROFILE);
  write_file(REPORT, before);
  EXPECT_EQ(run("jan 1996<Enter><Enter><Enter><Esc>"), 0);
  EXPECT_EQ(read_file(REPORT), before);
}

// A report that holds no text (left by a run that ended between creating it and writing its
// header) gets the header a new report gets, whatever the answer to "Append?".
TEST_F(ReportFileRun, AReportWithoutTextGetsTheHeader) {
  write_file("SPROFILE.DAT", PROFILE);
  for (const std::string& before : {std::string(), std::string("\x1a")}) {
    SCOPED_TRACE(before.empty() ? "an empty file" : "only an end-of-file mark");
    write_file(REPORT, before);
    EXPECT_EQ(run("jan 1996<Enter><Enter><Enter>" + DAY7 + "<Esc>"), 0);
    const std::string report = read_file(REPORT);
    EXPECT_EQ(report.rfind(BANNER, 0), 0u) << report;
    EXPECT_NE(report.find("|  first\r\n"), std::string::npos) << report;
  }
}

// The report (or the folder holding it) deleted during the run: the days typed go nowhere, so
// the status line says so and the run ends with a failure that names the file.
TEST_F(ReportFileRun, AReportDeletedDuringTheRunEndsIt) {
  testing::TestConsole test(DAY7 + DAY7 + "<Esc>");
  ProgramState& state = state_;
  set_start_up_values(state);
  state.profile.observer_id = "ABCD";
  state.month_year_text = "JANUARY 1996";
  state.month = {1996, 1};
  state.numeric_substitution = "Y";
  state.report_file = AppendFile::open("TEST.RAW");
  ASSERT_EQ(::unlink("TEST.RAW"), 0);
  draw_entry_screen(test.console, state.profile, state.month_year_text);
  try {
    run_day_entry(test.console, state, state.month, state.report_file, state.days_written);
    ADD_FAILURE() << "days were accepted into a deleted file";
  } catch (const FileError& error) {
    EXPECT_EQ(std::string(error.what()),
              "cannot save TEST.RAW: the file was deleted during the run");
  }
  EXPECT_NE(test.screen.row_text(STATUS_ROW).find("Report file deleted!"), std::string::npos)
      << test.screen.row_text(STATUS_ROW);
}

// The line the interactive run ends with counts the days the run wrote.
TEST_F(ReportFileRun, TheEndOfRunLineCountsTheDaysWritten) {
  write_file("SPROFILE.DAT", PROFILE);
  const struct {
    std::string days;
    const char* line;
  } cases[] = {
      {"", "no days written to ABCD9601.RAW"},
      {DAY7, "1 day written to ABCD9601.RAW"},
      {DAY7 + DAY8 + DAY9, "3 days written to ABCD9601.RAW"},
      // Day 7 keyed again, its old values kept with Enter: it goes in place of the old line.
      {DAY7 + DAY8 + "7<Enter>Y<Enter>" + repeat("<Enter>", 10),
       "3 days written (1 of them replacing a day) to ABCD9601.RAW"},
  };
  for (const auto& c : cases) {
    state_ = ProgramState();
    std::filesystem::remove(REPORT);
    EXPECT_EQ(run("jan 1996<Enter><Enter>" + c.days + "<Esc>"), 0);
    EXPECT_EQ(end_of_run_line(state_), c.line);
  }
  // A run that ends before any report is chosen (an empty report name) writes nothing at all.
  state_ = ProgramState();
  EXPECT_EQ(run("jan 1996<Enter><BS><BS><BS><BS><BS><BS><BS><BS><BS><BS><BS><BS><Enter>"), 0);
  EXPECT_EQ(end_of_run_line(state_), "nothing written");
}

}  // namespace
}  // namespace spotentry
