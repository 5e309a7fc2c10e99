// Gathering the days of report files into months: what is passed over, and why it is said.
#include "figures/month_collector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "format/header_lines.h"
#include "reading/report_trace.h"
#include "support/cut_reports.h"
#include "support/failing_files.h"
#include "support/file_failure.h"
#include "support/file_holding.h"
#include "support/report_lines.h"

namespace spotentry::analysis {
namespace {

// `observer`: the identifier and name lines, or the name line of a header without identifier.
std::string header(const std::string& month,
                   const std::string& observer = "Solar data from: AB  \r\nAnn Bee\r\n") {
  return "********* TELVOR 12-01-1996   20:00:00\r\n" + observer +
         "\r\n\r\n\r\n\r\nFor the month of: " + month + "\r\n" + testing::REPORT_HEADINGS;
}

// A day with g and s (R = 10g + s) and no hemisphere counts.
std::string day_line(int day, int g, int s) {
  char line[96];
  std::snprintf(line, sizeof line,
                "%4d   G      0930 %5d %5d %5d     -     -     -     - | AB   | \r\n", day, g, s,
                10 * g + s);
  return line;
}

const std::string DAY_30 =
    "  30   G      0930     2    10    30     1     1     6     4 | AB   | \r\n";
const std::string DAY_31 =
    "  31   G      0930     2    10    30     1     1     6     4 | AB   | \r\n";

TEST(MonthCollector, SaysWhatItPassesOver) {
  const struct {
    const char* name;
    std::string text;
    std::vector<std::string> warnings;
    std::size_t months, days;  // of the first month
    long left_out;
  } cases[] = {
      {"a day before any header",
       DAY_30 + header("NOVEMBER 1996") + DAY_30,
       {"r.RAW:1: a day line before any header, passed over"},
       1,
       1,
       1},
      {"a day beyond the month",
       header("NOVEMBER 1996") + DAY_30 + DAY_31,
       {"r.RAW:11: day 31 is not in NOVEMBER 1996, passed over"},
       1,
       1,
       1},
      {"a count beyond what a day keeps, and a day given twice",
       header("NOVEMBER 1996") + DAY_30 +
           "  29   G      0930     2  %40000 40020     1     1  %39996     4 | AB   | \r\n" +
           DAY_30,
       {"r.RAW:11: day 29 of 1996-11 has a count above 32767, passed over",
        "r.RAW:12: day 30 of 1996-11 is also on r.RAW:10; this later line counts"},
       1,
       1,
       0},
      {"a header without a month",
       header("SOMETIME") + DAY_30 + header("DECEMBER 1996") + DAY_31,
       {"r.RAW:1: the header gives no month and year (\"SOMETIME\"); its days are passed over"},
       1,
       1,
       1},
      {"a line cut in its observer piece: its day counts",
       header("NOVEMBER 1996") + DAY_30 +
           "  29   G      0930     2    20    40     1     1    16     4 | A\r\n",
       {"r.RAW:11: the line stops short in the observer piece; the day is read from its counts"},
       1,
       2,
       0},
      {"unreadable lines",
       header("DECEMBER 1996") + "garbage\r\n" + DAY_31 + "more garbage\r\n",
       {"r.RAW: 2 unreadable lines left out; 'spotentry check' lists them"},
       1,
       1,
       2},
  };
  for (const auto& c : cases) {
    std::vector<std::string> warnings;
    MonthCollector collector([&](const std::string& w) { warnings.push_back(w); });
    const auto file = testing::file_holding(c.text);
    ASSERT_NE(file, nullptr);
    collector.read_file("r.RAW", file.get());
    EXPECT_EQ(warnings, c.warnings) << c.name;
    const std::deque<CollectedMonth> months = collector.take_months();
    ASSERT_EQ(months.size(), c.months) << c.name;
    EXPECT_EQ(months[0].month.days.size(), c.days) << c.name;
    EXPECT_EQ(collector.lines_left_out(), c.left_out) << c.name;
  }
}

// The blocks come in any order; the months come back in calendar order, then by observer. A later
// block of a month joins it, also under another name with the same identifier (the month keeps
// the first name; a month first given under the other name has that one); a header without an
// identifier is told by its name. The R kept beside each month is its figures' mean R, also
// after a later line replaced a day.
TEST(MonthCollector, GathersBlocksIntoMonthsInCalendarOrder) {
  const std::string text =
      header("MARCH 1996") + day_line(1, 3, 0) + day_line(2, 1, 5) +
      header("JANUARY 1996", "Solar data from: CD  \r\nCy Dee\r\n") + day_line(4, 2, 2) +
      header("JANUARY 1996") + day_line(4, 0, 0) + header("FEBRUARY 1996", "From: Eve\r\n") +
      day_line(9, 1, 1) + header("MARCH 1996", "Solar data from: AB  \r\nAnn B. Other\r\n") +
      day_line(2, 4, 0) + header("APRIL 1996", "Solar data from: AB  \r\nAnn B. Other\r\n") +
      day_line(3, 1, 0) + header("MAY 1996") + day_line(3, 2, 0);
  std::vector<std::string> warnings;
  MonthCollector collector([&](const std::string& w) { warnings.push_back(w); });
  const auto file = testing::file_holding(text);
  ASSERT_NE(file, nullptr);
  collector.read_file("r.RAW", file.get());
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find(": day 2 of 1996-03 is also on r.RAW:"), std::string::npos)
      << warnings[0];

  const struct {
    const char* month;
    const char* id;
    const char* name;
    std::size_t days;
    double mean_r;
  } expected[] = {
      {"1996-01", "AB", "Ann Bee", 1, 0},
      {"1996-01", "CD", "Cy Dee", 1, 22},
      {"1996-02", "", "Eve", 1, 11},
      {"1996-03", "AB", "Ann Bee", 2, 35},  // (30 + 40) / 2: day 2's 15 was replaced
      {"1996-04", "AB", "Ann B. Other", 1, 10},
      {"1996-05", "AB", "Ann Bee", 1, 20},
  };
  const std::deque<CollectedMonth> months = collector.take_months();
  ASSERT_EQ(months.size(), std::size(expected));
  for (std::size_t i = 0; i < months.size(); ++i) {
    const ObservedMonth& month = months[i].month;
    EXPECT_EQ(month_code(month.key), expected[i].month) << i;
    EXPECT_EQ(month.observer.id(), expected[i].id) << i;
    EXPECT_EQ(month.observer.name(), expected[i].name) << i;
    EXPECT_EQ(month.days.size(), expected[i].days) << i;
    FigureCounter figures(nullptr, nullptr);
    figures.add(month);
    EXPECT_EQ(months[i].mean_r(), expected[i].mean_r) << i;
    EXPECT_EQ(months[i].mean_r(), figures.figures().r.value()) << i;
  }
  EXPECT_TRUE(collector.take_months().empty());
}

// What a collector gathered from the files, all of it as text: the warnings, then each month
// with its sums and days (each day's values and where its line stands).
std::vector<std::string> collected(const std::vector<std::string>& files,
                                   const PieceReading& reading) {
  std::vector<std::string> said;
  MonthCollector collector([&](const std::string& warning) { said.push_back(warning); }, reading);
  for (std::size_t i = 0; i < files.size(); ++i) {
    const auto file = testing::file_holding(files[i]);
    collector.read_file("f" + std::to_string(i) + ".RAW", file.get());
  }
  said.push_back("left out " + std::to_string(collector.lines_left_out()));
  for (const CollectedMonth& month : collector.take_months()) {
    std::string text = month_code(month.month.key) + " " + month.month.observer.id() + "|" +
                       month.month.observer.name() + " R " + std::to_string(month.r_sum) + "/" +
                       std::to_string(month.r_days) + ":";
    month.month.days.for_each([&](const DayValues& day) {
      text += " " + std::to_string(day.day) + "=" + day.seeing + "," + testing::count_text(day.g) +
              "," + testing::count_text(day.s) + "," + testing::count_text(day.w) + "," +
              testing::count_text(day.ng) + "@" + std::to_string(day.file) + ":" +
              std::to_string(day.line);
    });
    said.push_back(text);
  }
  return said;
}

// Each report read after one that gives its months too, so that days come again across the
// files as well as across the pieces.
TEST(MonthCollector, InPiecesGathersWhatTheFilesReadWholeGive) {
  const auto reports = testing::cut_reports();
  for (const auto& report : reports) {
    const std::vector<std::string> files = {reports[1].bytes, report.bytes};
    const std::vector<std::string> whole = collected(files, {1, UINT64_MAX, 0});
    for (const auto& run : testing::piece_runs(report.bytes.size())) {
      // Every piece held until its turn, or those larger than a stretch (and the last) read on
      // the calling thread when their turn comes.
      for (const std::uint64_t held : {std::uint64_t{UINT64_MAX}, run.bytes}) {
        EXPECT_EQ(collected(files, {run.threads, 0, run.bytes, &system_files(), held}), whole)
            << report.what << ", pieces of " << run.bytes << " bytes on " << run.threads
            << " threads, held up to " << held;
      }
    }
  }
}

// The warnings of the lines before the piece that could not be read are given, in order, then
// the file's reason as for a file read whole.
TEST(MonthCollector, AReadFailingInAPieceEndsTheFileThere) {
  std::string report;
  for (int run = 0; run < 4; ++run) report += testing::cut_reports()[1].bytes;
  const std::size_t at = report.find(BANNER_START, report.size() / 2);
  // On the threads, or every piece read on the calling thread.
  for (const auto& [threads, held] :
       {std::pair<std::size_t, std::uint64_t>{1, UINT64_MAX}, {3, UINT64_MAX}, {3, 0}}) {
    testing::FailingFiles files;
    files.read_fails_at = static_cast<off_t>(at);
    std::vector<std::string> said;
    MonthCollector collector([&](const std::string& warning) { said.push_back(warning); },
                             {threads, 0, 97, &files, held});
    const auto file = testing::file_holding(report);
    EXPECT_EQ(testing::file_failure_of([&] { collector.read_file("f0.RAW", file.get()); }),
              "cannot read f0.RAW: Input/output error");
    // What the lines before say, read whole: the warnings before the count of lines left out.
    std::vector<std::string> before = collected({report.substr(0, at)}, {1, UINT64_MAX, 0});
    before.erase(std::find_if(before.begin(), before.end(),
                              [](const std::string& text) { return text.starts_with("left out"); }),
                 before.end());
    EXPECT_FALSE(before.empty());
    EXPECT_EQ(said, before) << threads << " threads, held up to " << held;
  }
}

}  // namespace
}  // namespace spotentry::analysis
