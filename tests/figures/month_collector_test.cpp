// Gathering the days of report files into months: what is passed over, and why it is said.
#include "figures/month_collector.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/file_holding.h"
#include "support/report_lines.h"

namespace spotentry::analysis {
namespace {

std::string header(const std::string& month) {
  return "********* TELVOR 12-01-1996   20:00:00\r\n"
         "Solar data from: AB  \r\nAnn Bee\r\n\r\n\r\n\r\n\r\n"
         "For the month of: " +
         month + "\r\n" + testing::REPORT_HEADINGS;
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
       1},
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
       2},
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
    const std::vector<ObservedMonth> months = collector.take_months();
    ASSERT_EQ(months.size(), c.months) << c.name;
    EXPECT_EQ(months[0].days.size(), c.days) << c.name;
    EXPECT_EQ(collector.lines_left_out(), c.left_out) << c.name;
  }
}

}  // namespace
}  // namespace spotentry::analysis
