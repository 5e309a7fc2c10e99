// The summary's JSON document of a long series, whose months' texts are made on several threads.
#include "outputs/summary_json.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <string>
#include <vector>

#include "support/collected_month.h"
#include "support/reference_text.h"

namespace spotentry::analysis {
namespace {

std::string summary_json(const MonthSeries& months, const ReferenceSeries& reference,
                         std::size_t threads) {
  MonthTotals totals(&reference, nullptr);
  std::string text;
  write_summary_json(
      months, totals, 0, {KMethod::Geometric, KMethod::Mean},
      [&](std::string_view piece) { text += piece; }, threads);
  return text;
}

std::size_t count_of(const std::string& text, const std::string& what) {
  std::size_t count = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
    ++count;
  }
  return count;
}

// How the months are shared out among threads must change no byte: not a month's place, nor
// the last digit of a mean of the monthly means or of a k over the days of every month, whose
// sums depend on the order they are added in.
TEST(SummaryJson, OnAnyNumberOfThreadsTheDocumentIsTheSame) {
  // 4097 months in a row: on two threads a whole round and then one month alone; on one, rounds
  // of their own. Each has a few days of its own counts, so that the means are fractions, and a
  // reference number on its first two days.
  constexpr int MONTHS = 4097;
  const MonthKey first{1700, 1};
  std::deque<CollectedMonth> months;
  std::string reference_text;
  for (int m = 0; m < MONTHS; ++m) {
    const MonthKey key = testing::plus_months(first, m);
    std::vector<DayValues> days;
    for (int d = 1; d <= 1 + m % 5; ++d) {
      const int g = 1 + (m * 7 + d * 3) % 11, s = (m * 13 + d * 5) % 47;
      days.push_back({d, "G", g, s, 10 * g + s, g / 2, g - g / 2, s / 3, s - s / 3, 0, d});
    }
    months.push_back(testing::collected(key, "AB", days));
    for (int d = 1; d <= 2; ++d) {
      char line[64];
      std::snprintf(line, sizeof line, "%d;%02d;%02d;%d.500;%d;1.0;1;1\n", key.year, key.month, d,
                    key.year, 20 + (m * 31 + d) % 150);
      reference_text += line;
    }
  }
  const ReferenceSeries reference = testing::reference_from_text(reference_text);
  const MonthSeries series(std::move(months), &reference, nullptr);

  const std::string one = summary_json(series, reference, 1);
  EXPECT_EQ(count_of(one, "\"month\": "), static_cast<std::size_t>(MONTHS));
  EXPECT_EQ(count_of(one, "\"smoothed_r\": "), static_cast<std::size_t>(MONTHS));
  EXPECT_NE(one.find("\"month\": \"2041-05\""), std::string::npos);  // the last
  for (const std::size_t threads : {2, 3, 8}) {
    const std::string shared = summary_json(series, reference, threads);
    // Where they part, rather than two documents of a megabyte each.
    const auto [at, _] = std::mismatch(one.begin(), one.end(), shared.begin(), shared.end());
    EXPECT_EQ(shared.size(), one.size()) << threads << " threads";
    EXPECT_TRUE(at == one.end()) << threads
                                 << " threads, from: " << one.substr(at - one.begin(), 200);
  }
}

}  // namespace
}  // namespace spotentry::analysis
