// The real program in a terminal, ended in the middle of its work: by a signal during the
// questionnaire, by kill -9 at random moments of a month, by the file size limit; and the line
// it leaves on standard output when it ends normally.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "profile/profile_litter.h"
#include "support/temp_dir.h"
#include "support/test_seed.h"
#include "support/tmux_session.h"
#include "whole_month_tmux.h"

namespace spotentry::testing {
namespace {

const std::string PROFILE =
    "JD\r\nJane Observer\r\n1 Sun Street\r\n\r\nUtopia\r\njane@example.org\r\nRefractor 80 mm\r\n"
    "//END\r\nDAY\r\nSEE\r\nUT\r\nG\r\nS\r\nW\r\nNG\r\nSG\r\nNS\r\nSS\r\n";
const std::string REPORT = "JD9601.RAW";

// The first days of the whole month: what is typed, and the line each leaves in the report.
struct Day {
  std::string day;
  std::vector<std::string> fields;
  std::string remark;
};
const std::vector<Day> DAYS = {
    {"1", {"1", "930", "3", "12", "42", "2", "1", "8", "4"}, "faculae near limb"},
    {"2", {"2", "1000", "2", "7", "27", "1", "1", "4", "3"}, ""},
    {"3", {"0", "845", "4", "20", "60", "2", "2", "10", "10"}, ""},
    {"4", {"3", "1130", "1", "1", "11", "1", "0", "1", "0"}, "one small spot"},
    {"5", {"4", "1200", "0", "0", "0", "", "", "", ""}, ""},
};

// The report of the whole month cut after the header and `days` day lines.
std::string report_with_days(std::size_t days) {
  const std::string whole = whole_month_report();
  std::size_t end = 0;
  for (std::size_t line = 0; line < 10 + days; ++line) end = whole.find("\r\n", end) + 2;
  return whole.substr(0, end);
}

TmuxOptions program_in(const std::filesystem::path& folder) {
  return TmuxOptions().in_folder(folder).with_args(
      {"--clock", WHOLE_MONTH_CLOCK, "--status-pause", "0"});
}

class Interrupted : public InTempDir {};

// A signal that ends the program during the questionnaire takes the temporary file with it;
// the old profile (one that failed to load) stays as it was.
TEST_F(Interrupted, ASignalInTheQuestionnaireLeavesNoTemporaryFile) {
  SPOTENTRY_SKIP_WITHOUT_TMUX();
  const std::string broken = "JD\r\nJane Observer\r\n";  // ends before its end marker
  for (const int signal_number : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE(strsignal(signal_number));
    write_file(dir() / "SPROFILE.DAT", broken);
    TmuxSession session(program_in(dir()));
    ASSERT_TRUE(session.wait_for_text("Your name = ")) << session.capture();
    session.send_text("Jane");
    session.send_keys({"Enter"});
    ASSERT_TRUE(session.wait_for_text("Your QUELM observer I.D. = ")) << session.capture();
    ASSERT_TRUE(session.signal_program(signal_number));
    EXPECT_EQ(session.wait_for_exit(), 128 + signal_number) << session.capture();
    EXPECT_EQ(temporary_profiles_in(dir()), std::vector<std::string>{});
    EXPECT_EQ(read_file(dir() / "SPROFILE.DAT"), broken);
  }
}

// The end of a run says on standard output, after the terminal is given back, what the run
// did. (More than one day takes the plural; the run's own tests cover that.)
TEST_F(Interrupted, TheRunEndsWithALineSayingWhatWasWritten) {
  SPOTENTRY_SKIP_WITHOUT_TMUX();
  write_file(dir() / "SPROFILE.DAT", PROFILE);
  for (const std::size_t days : {0u, 1u}) {
    SCOPED_TRACE(days);
    std::filesystem::remove(dir() / REPORT);
    TmuxSession session(program_in(dir()));
    MonthSteps steps;
    steps.answer("Month and year = ", "jan 1996");
    steps.answer("Output file = JD9601.RAW", "");
    for (std::size_t d = 0; d < days; ++d) {
      steps.standard_day(DAYS[d].day, DAYS[d].fields, DAYS[d].remark);
    }
    steps.end_in_day_field();
    for (const MonthStep& step : steps.steps()) {
      ASSERT_TRUE(ready_for(session, step));
      type(session, step);
    }
    ASSERT_EQ(session.wait_for_exit(), 0) << session.capture();
    EXPECT_EQ(session.stty_after(), session.stty_before());
    const std::string line = days == 0 ? "spotentry: no days written to JD9601.RAW"
                                       : "spotentry: 1 day written to JD9601.RAW";
    // Shown on the terminal's own screen, so printed once the program's screen was left.
    EXPECT_NE(session.capture().find(line), std::string::npos) << session.capture();
  }
}

// Esc at the month, or at the report's name, ends the run normally with nothing written; Up at
// the name goes back to the month first.
TEST_F(Interrupted, EscAtTheMonthOrTheNameEndsTheRunWithNothingWritten) {
  SPOTENTRY_SKIP_WITHOUT_TMUX();
  write_file(dir() / "SPROFILE.DAT", PROFILE);
  for (const bool at_the_name : {false, true}) {
    SCOPED_TRACE(at_the_name);
    TmuxSession session(program_in(dir()));
    ASSERT_TRUE(session.wait_for_text("Month and year = ")) << session.capture();
    if (at_the_name) {
      session.send_answer("jan 1996", "Enter");
      ASSERT_TRUE(session.wait_for_text("Output file = JD9601.RAW")) << session.capture();
      ASSERT_TRUE(session.answer_at(0, 15, "", "Up"));
      ASSERT_TRUE(session.wait_for_cursor(0, 18)) << session.capture();  // the month again
      session.send_answer("feb 1996", "Enter");
      ASSERT_TRUE(session.wait_for_text("Output file = JD9602.RAW")) << session.capture();
      ASSERT_TRUE(session.answer_at(0, 15, "", "Escape"));
    } else {
      ASSERT_TRUE(session.answer_at(0, 18, "jan", "Escape"));
    }
    ASSERT_EQ(session.wait_for_exit(), 0) << session.capture();
    EXPECT_EQ(session.stty_after(), session.stty_before());
    EXPECT_TRUE(session.wait_for_text("spotentry: nothing written")) << session.capture();
    EXPECT_FALSE(std::filesystem::exists(dir() / REPORT));
    EXPECT_FALSE(std::filesystem::exists(dir() / "JD9602.RAW"));
  }
}

// A write past the file size limit takes the failure path of a full disk: the terminal is
// given back and the reason shown, and no part of the refused day stays in the report.
TEST_F(Interrupted, TheFileSizeLimitEndsTheRunAtTheTerminalCleanly) {
  SPOTENTRY_SKIP_WITHOUT_TMUX();
  if (std::system("command -v prlimit >/dev/null 2>&1") != 0) GTEST_SKIP() << "prlimit is missing";
  write_file(dir() / "SPROFILE.DAT", PROFILE);
  const std::string header = report_with_days(0);
  TmuxOptions options = program_in(dir()).running("prlimit");
  options.args.insert(options.args.begin(),
                      {"--fsize=" + std::to_string(header.size() + 20), SPOTENTRY_BINARY});
  TmuxSession session(options);
  MonthSteps steps;
  steps.answer("Month and year = ", "jan 1996");
  steps.answer("Output file = JD9601.RAW", "");
  steps.standard_day(DAYS[0].day, DAYS[0].fields, DAYS[0].remark);
  for (const MonthStep& step : steps.steps()) {
    ASSERT_TRUE(ready_for(session, step));
    type(session, step);
  }
  EXPECT_EQ(session.wait_for_exit(), 1) << session.capture();
  EXPECT_EQ(session.stty_after(), session.stty_before());
  EXPECT_NE(session.capture().find("spotentry: cannot write JD9601.RAW: File too large"),
            std::string::npos)
      << session.capture();
  EXPECT_EQ(read_file(dir() / REPORT), header);
}

// kill -9 at random moments of a month, each run taking up where the report ends: every day
// the program accepted is in the report, and no line is torn. The seed is printed on failure.
TEST_F(Interrupted, KillNineAtRandomMomentsLosesNoAcceptedDay) {
  SPOTENTRY_SKIP_WITHOUT_TMUX();
  const unsigned seed = random_seed();
  SCOPED_TRACE("seed " + std::to_string(seed) + ": SPOTENTRY_TEST_SEED=" + std::to_string(seed) +
               " runs it again");
  std::mt19937 random(seed);
  write_file(dir() / "SPROFILE.DAT", PROFILE);

  std::size_t accepted = 0;  // days the program has shown it accepted, over all runs
  constexpr int KILLS = 3;
  for (int kill = 0; kill <= KILLS && accepted < DAYS.size(); ++kill) {
    const bool last_run = kill == KILLS;
    const std::string before =
        std::filesystem::exists(dir() / REPORT) ? read_file(dir() / REPORT) : "";
    std::size_t first_day = 0;  // the run goes on after the days the report holds
    while (first_day < DAYS.size() && before.size() >= report_with_days(first_day + 1).size()) {
      ++first_day;
    }
    TmuxSession session(program_in(dir()));
    MonthSteps steps;
    steps.answer("Month and year = ", "jan 1996");
    steps.answer("Output file = JD9601.RAW", "");
    if (std::filesystem::exists(dir() / REPORT)) steps.answer("Append? Y", "");
    steps.after_days_held(static_cast<int>(first_day));
    std::vector<std::size_t> day_ends;  // the step after which each day has been typed
    for (std::size_t d = first_day; d < DAYS.size(); ++d) {
      steps.standard_day(DAYS[d].day, DAYS[d].fields, DAYS[d].remark);
      day_ends.push_back(steps.steps().size());
    }
    steps.end_in_day_field();

    const std::size_t count = steps.steps().size();
    const std::size_t stop = last_run ? count : random() % std::min<std::size_t>(count, 26);
    std::size_t typed_days = 0;  // typed whole, so in the report if the program took them
    for (std::size_t i = 0; i < stop; ++i) {
      const MonthStep& step = steps.steps()[i];
      ASSERT_TRUE(ready_for(session, step));
      // The cursor waiting for the next day's first field shows the day before was accepted.
      if (typed_days > 0) accepted = std::max(accepted, first_day + typed_days);
      type(session, step);
      if (typed_days < day_ends.size() && i + 1 == day_ends[typed_days]) ++typed_days;
    }
    if (last_run) {
      EXPECT_EQ(session.wait_for_exit(), 0) << session.capture();
      accepted = DAYS.size();
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(random() % 40));
      ASSERT_TRUE(session.signal_program(SIGKILL));
      ASSERT_EQ(session.wait_for_exit(), 128 + SIGKILL);
    }

    SCOPED_TRACE("run " + std::to_string(kill) + ", stopped after step " + std::to_string(stop));
    const std::string report =
        std::filesystem::exists(dir() / REPORT) ? read_file(dir() / REPORT) : "";
    const std::string whole = report_with_days(DAYS.size());
    // Whole lines of the expected report, the header and then the days in order...
    EXPECT_EQ(whole.substr(0, report.size()), report);
    EXPECT_TRUE(report.empty() || report.ends_with("\r\n")) << report;
    // ...with every accepted day, and at most the one day typed after them.
    if (accepted > 0) {
      EXPECT_GE(report.size(), report_with_days(accepted).size()) << report;
    }
    EXPECT_LE(report.size(), report_with_days(first_day + typed_days).size()) << report;
  }
  EXPECT_EQ(read_file(dir() / REPORT), report_with_days(DAYS.size()));
}

}  // namespace
}  // namespace spotentry::testing
