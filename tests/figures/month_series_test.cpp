// The series of summed-up months: each observer's months smoothed on their own, and the totals
// gathered from the months' figures equal to the figures of all their days together.
#include "figures/month_series.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/collected_month.h"
#include "support/reference_text.h"

namespace spotentry::analysis {
namespace {

using testing::collected;
using testing::plus_months;
using Count = std::optional<int>;
constexpr std::nullopt_t NO = std::nullopt;

DayValues day(int number, Count g, Count s, Count w, Count ng = NO, Count sg = NO, Count ns = NO,
              Count ss = NO) {
  return {number, "G", g, s, w, ng, sg, ns, ss, 0, number};
}

TEST(MonthSeries, EachObserverIsSmoothedOverItsOwnMonths) {
  // AB: 14 months in a row with R 1 to 14, so the 7th and 8th have their six months on each
  // side: (1 + 13) / 2 + 2 + ... + 12 = 84 and (2 + 14) / 2 + 3 + ... + 13 = 96, over 12.
  // CD: the same months but the 8th, between AB's in calendar order: no window is whole. EF:
  // the 7 months after them, which with CD's last 6 would make 13 in a row of another observer.
  std::deque<CollectedMonth> months;
  const MonthKey first{1996, 1};
  for (int i = 0; i < 21; ++i) {
    const MonthKey key = plus_months(first, i);
    if (i < 14) months.push_back(collected(key, "AB", {day(1, NO, NO, i + 1)}));
    if (i < 14 && i != 7) months.push_back(collected(key, "CD", {day(1, NO, NO, 50)}));
    if (i >= 14) months.push_back(collected(key, "EF", {day(1, NO, NO, 100)}));
  }
  const MonthSeries series(std::move(months), nullptr, nullptr);
  ASSERT_EQ(series.size(), 34u);
  EXPECT_TRUE(series.smoothed());
  std::map<std::string, std::optional<double>> smoothed;
  for (std::size_t i = 0; i < series.size(); ++i) {
    const MonthSummary summary = series.summary(i);
    if (summary.smoothed_r) {
      smoothed[summary.month.observer.id() + " " + month_code(summary.month.key)] =
          summary.smoothed_r;
    }
  }
  const std::map<std::string, std::optional<double>> expected = {{"AB 1996-07", 7.0},
                                                                 {"AB 1996-08", 8.0}};
  EXPECT_EQ(smoothed, expected);
}

TEST(MonthTotals, TheMonthsFiguresAddUpToThoseOfAllTheirDays) {
  const ReferenceSeries daily = testing::reference_from_text(
      "1996 01 01 1996.001   45   24   21   3.0   2.0   2.0   30   20   20\n"
      "1996 01 02 1996.004   30   30    0   3.0   2.0   2.0   30   20   20\n"
      "1996 02 01 1996.086   50   20   30   3.0   2.0   2.0   30   20   20\n");
  const ReferenceSeries monthly = testing::reference_from_text(
      "1996;01;1996.042; 45.0; 3.0; 500;1\n1996;02;1996.124; 12.0; 3.0; 500;1\n");
  for (const ReferenceSeries* reference : {(const ReferenceSeries*)nullptr, &daily, &monthly}) {
    const std::vector<CollectedMonth> months = {
        collected({1996, 1}, "AB", {day(1, 2, 10, 30, 1, 1, 6, 4), day(2, 0, 0, 0, 0, 0, 0, 0)}),
        collected({1996, 2}, "AB", {day(1, 4, 20, 60, 3, 1, 5, 15), day(3, NO, NO, 7)}),
    };
    FigureCounter all_days(reference, nullptr);
    for (const CollectedMonth& month : months) all_days.add(month.month);
    const MonthSeries series({months.begin(), months.end()}, reference, nullptr);
    MonthTotals totals(reference, nullptr);
    for (std::size_t i = 0; i < series.size(); ++i) totals.add(series.summary(i).figures);

    const MonthFigures& want = all_days.figures();
    const MonthFigures& got = totals.all_days();
    EXPECT_EQ(got.days_observed, want.days_observed);
    EXPECT_EQ(got.spotless_days, want.spotless_days);
    EXPECT_EQ(got.hemisphere_days, want.hemisphere_days);
    for (Mean MonthFigures::*mean : {&MonthFigures::g, &MonthFigures::s, &MonthFigures::r,
                                     &MonthFigures::ng, &MonthFigures::sg, &MonthFigures::ns,
                                     &MonthFigures::ss, &MonthFigures::rn, &MonthFigures::rs}) {
      EXPECT_EQ((got.*mean).sum, (want.*mean).sum);
      EXPECT_EQ((got.*mean).days, (want.*mean).days);
    }
    EXPECT_EQ(got.asymmetry(), want.asymmetry());
    EXPECT_EQ(got.reference_month, want.reference_month);
    for (std::optional<KPairs> MonthFigures::*k :
         {&MonthFigures::k, &MonthFigures::k_north, &MonthFigures::k_south}) {
      ASSERT_EQ((got.*k).has_value(), (want.*k).has_value());
      if (!(want.*k)) continue;
      EXPECT_EQ((got.*k)->reference, (want.*k)->reference);
      EXPECT_EQ((got.*k)->observed, (want.*k)->observed);
    }
    if (reference) {
      EXPECT_GT(want.k->count(), 0);  // the case has ratios to add up
    }

    // The means of the monthly means: January's R 15 and February's (60 + 7) / 2.
    const MeansOfMonths& means = totals.means_of_months();
    EXPECT_EQ(means.r.days, 2);
    EXPECT_DOUBLE_EQ(*means.r.value(), (15 + 33.5) / 2);
    EXPECT_EQ(means.rn.days, 2);
  }
}

}  // namespace
}  // namespace spotentry::analysis
