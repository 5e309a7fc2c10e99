// The monthly figures worked out by hand for small months: spotless days, the typed W standing
// in for a missing count, hemisphere counts given in part or not at all, an empty month, and k.
#include "figures/month_figures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/reference_text.h"

namespace spotentry::analysis {
namespace {

using Count = std::optional<int>;
constexpr std::nullopt_t NO = std::nullopt;
const MonthKey JANUARY{1996, 1};

DayValues day(int number, Count g, Count s, Count w, Count ng = NO, Count sg = NO, Count ns = NO,
              Count ss = NO, const std::string& seeing = "G") {
  return {number, seeing, g, s, w, ng, sg, ns, ss, 0, number};
}

ObservedMonth month_of(const std::vector<DayValues>& days) {
  ObservedMonth month;
  month.key = JANUARY;
  for (const DayValues& d : days) month.days.set(d);
  return month;
}

struct ExpectedMean {
  std::optional<double> value;
  int days;
};

struct FigureCase {
  const char* name;
  std::vector<DayValues> days;
  int days_observed, spotless_days, hemisphere_days;
  // g, s, R, ng, sg, ns, ss, R_N, R_S
  std::vector<ExpectedMean> means;
  std::optional<double> asymmetry;
};

void expect_mean(const Mean& mean, const ExpectedMean& expected, const std::string& what) {
  EXPECT_EQ(mean.days, expected.days) << what;
  ASSERT_EQ(mean.value().has_value(), expected.value.has_value()) << what;
  if (expected.value) {
    EXPECT_NEAR(*mean.value(), *expected.value, 1e-12) << what;
  }
}

TEST(MonthFigures, MatchTheFiguresWorkedOutByHand) {
  const FigureCase cases[] = {
      {"spotless days and the typed W",
       {day(1, 2, 10, 30, 1, 1, 6, 4),  // R 30, R_N 16, R_S 14
        day(2, 0, 0, 0, 0, 0, 0, 0),    // spotless, hemispheres given
        day(3, 0, 0, 0),                // spotless, no hemisphere counts
        day(4, NO, NO, 25),             // only W: R 25
        day(5, NO, NO, -1),             // nothing gives R
        day(6, 1, NO, 14)},             // s missing: the typed W 14
       6,
       2,
       2,
       {{3.0 / 4, 4},
        {10.0 / 3, 3},
        {69.0 / 5, 5},
        {0.5, 2},
        {0.5, 2},
        {3, 2},
        {2, 2},
        {8, 2},
        {7, 2}},
       2.0 / 30},
      {"no hemisphere counts, the north alone on one day",
       {day(1, 3, 12, 42), day(2, 1, 5, 15, 1, NO, 5, NO)},
       2,
       0,
       0,
       {{2, 2}, {8.5, 2}, {28.5, 2}, {1, 1}, {NO, 0}, {5, 1}, {NO, 0}, {15, 1}, {NO, 0}},
       NO},
      {"a spotless month: the asymmetry has nothing to stand on",
       {day(9, 0, 0, 0, 0, 0, 0, 0)},
       1,
       1,
       1,
       {{0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}},
       NO},
      {"an empty month",
       {},
       0,
       0,
       0,
       {{NO, 0}, {NO, 0}, {NO, 0}, {NO, 0}, {NO, 0}, {NO, 0}, {NO, 0}, {NO, 0}, {NO, 0}},
       NO},
  };
  const char* names[] = {"g", "s", "R", "ng", "sg", "ns", "ss", "R_N", "R_S"};
  for (const FigureCase& c : cases) {
    FigureCounter counter(nullptr, nullptr);
    counter.add(month_of(c.days));
    const MonthFigures& f = counter.figures();
    EXPECT_EQ(f.days_observed, c.days_observed) << c.name;
    EXPECT_EQ(f.spotless_days, c.spotless_days) << c.name;
    EXPECT_EQ(f.hemisphere_days, c.hemisphere_days) << c.name;
    const Mean* means[] = {&f.g, &f.s, &f.r, &f.ng, &f.sg, &f.ns, &f.ss, &f.rn, &f.rs};
    for (int i = 0; i < 9; ++i)
      expect_mean(*means[i], c.means[i], std::string(c.name) + " " + names[i]);
    ASSERT_EQ(f.asymmetry().has_value(), c.asymmetry.has_value()) << c.name;
    if (c.asymmetry) {
      EXPECT_NEAR(*f.asymmetry(), *c.asymmetry, 1e-12) << c.name;
    }
    EXPECT_FALSE(f.k.has_value()) << c.name;
  }
}

TEST(MonthFigures, SeveralMonthsCountAllTheirDaysTogether) {
  FigureCounter all(nullptr, nullptr);
  all.add(month_of({day(1, 2, 10, 30), day(2, 0, 0, 0)}));
  ObservedMonth february = month_of({day(1, 4, 20, 60)});
  february.key = {1996, 2};
  all.add(february);
  EXPECT_EQ(all.figures().days_observed, 3);
  EXPECT_EQ(all.figures().spotless_days, 1);
  expect_mean(all.figures().r, {30, 3}, "R over both months");  // (30 + 0 + 60) / 3
}

// k = reference / R for the days with R > 0 and a reference above 0, from the good days only
// when a seeing filter is given.
TEST(MonthFigures, KFactorTakesTheDaysThatGiveARatio) {
  // Day 3 is not in the file, day 4 is missing (-1), day 6 is 0.
  const ReferenceSeries reference = testing::reference_from_text(
      "1996;01;01;1996.001;45;1.0;1;1\n1996;01;02;1996.004;10;1.0;1;1\n"
      "1996;01;04;1996.010;-1;1.0;1;1\n1996;01;06;1996.015;0;1.0;1;1\n"
      "1996;01;07;1996.018;36;1.0;1;1\n");
  const ObservedMonth month = month_of({
      day(1, 2, 10, 30),                        // 45 / 30 = 1.5
      day(2, 0, 0, 0),                          // R 0: no ratio
      day(3, 1, 4, 14),                         // no reference for the day
      day(4, 1, 4, 14),                         // the reference is missing
      day(5, NO, NO, -1),                       // no R
      day(6, 1, 4, 14),                         // reference 0: no ratio
      day(7, 2, 0, 20, NO, NO, NO, NO, "F  "),  // 36 / 20 = 1.8
  });
  const struct {
    const char* codes;  // null: no filter
    int days;
    std::optional<double> mean, sd;
  } cases[] = {
      {nullptr, 2, 1.65, 0.21213203435596426},  // sd: sqrt(0.15^2 + 0.15^2)
      {"g", 1, 1.5, NO},                        // codes compare without regard to case
      {"E, f", 1, 1.8, NO},
      {"B", 0, NO, NO},
  };
  for (const auto& c : cases) {
    std::optional<SeeingFilter> filter;
    if (c.codes) filter = SeeingFilter::parse(c.codes);
    ASSERT_EQ(filter.has_value(), c.codes != nullptr);
    FigureCounter counter(&reference, filter ? &*filter : nullptr);
    counter.add(month);
    const std::string what = c.codes ? c.codes : "all days";
    const MonthFigures& f = counter.figures();
    ASSERT_TRUE(f.k.has_value()) << what;
    EXPECT_FALSE(f.k_north.has_value()) << what;  // a total reference only
    EXPECT_EQ(f.k->count(), c.days) << what;
    const std::optional<KEstimate> mean = f.k->estimate(KMethod::Mean);
    ASSERT_EQ(mean.has_value(), c.mean.has_value()) << what;
    if (c.mean) {
      EXPECT_NEAR(mean->k, *c.mean, 1e-12) << what;
    }
    ASSERT_EQ(f.k->ratio_sd().has_value(), c.sd.has_value()) << what;
    if (c.sd) {
      EXPECT_NEAR(*f.k->ratio_sd(), *c.sd, 1e-12) << what;
    }
  }
}

TEST(MonthFigures, AHemisphericReferenceGivesKForEachHemisphere) {
  // Day 1: R 30 against 60, R_N 16 against 24, R_S 14 against 36. Day 2: R 20 against 30,
  // R_N 20 against 30, R_S 0 (no ratio). Day 3: no hemisphere counts, the north missing.
  const ReferenceSeries reference = testing::reference_from_text(
      "1996 01 01 1996.001   60   24   36  1.0 1.0 1.0  1 1 1\n"
      "1996 01 02 1996.004   30   30    0  1.0 1.0 1.0  1 1 1\n"
      "1996 01 03 1996.007   40   -1   40  1.0 1.0 1.0  1 1 1 *\n");
  const ObservedMonth month = month_of({
      day(1, 2, 10, 30, 1, 1, 6, 4),
      day(2, 2, 0, 20, 2, 0, 0, 0),
      day(3, 2, 0, 20),
  });
  FigureCounter counter(&reference, nullptr);
  counter.add(month);
  const MonthFigures& f = counter.figures();
  ASSERT_TRUE(f.k && f.k_north && f.k_south);
  EXPECT_EQ(f.k->count(), 3);  // 2, 1.5, 2
  EXPECT_NEAR(f.k->estimate(KMethod::Ratio)->k, 130.0 / 70, 1e-12);
  EXPECT_EQ(f.k_north->count(), 2);  // 1.5, 1.5
  EXPECT_NEAR(f.k_north->estimate(KMethod::Geometric)->k, 1.5, 1e-12);
  EXPECT_EQ(f.k_south->count(), 1);  // 36 / 14
  EXPECT_NEAR(f.k_south->estimate(KMethod::Mean)->k, 36.0 / 14, 1e-12);
}

TEST(MonthFigures, AMonthlyReferenceSetsEachMonthAgainstItsMeanR) {
  // January's mean R 30 against 45 (1.5), February's 10 against 12 (1.2); March is missing in
  // the file (-1) and gives no ratio.
  const ReferenceSeries reference = testing::reference_from_text(
      "1996 01 1996.042  45.0  1.0  100\n1996 02 1996.122  12.0  1.0  100\n"
      "1996 03 1996.204  -1 -1 0 *\n");
  ObservedMonth january = month_of({day(1, 1, 10, 20), day(2, 3, 10, 40)});
  ObservedMonth february = month_of({day(1, 1, 0, 10), day(5, 0, 10, 10)});
  february.key = {1996, 2};
  ObservedMonth march = month_of({day(1, 1, 0, 10)});
  march.key = {1996, 3};
  FigureCounter all(&reference, nullptr);
  for (const ObservedMonth* month : {&january, &february, &march}) {
    FigureCounter one(&reference, nullptr);
    one.add(*month);
    all.add(*month);
    EXPECT_TRUE(one.figures().k_from_months);
    EXPECT_EQ(one.figures().k->count(), month == &march ? 0 : 1);
  }
  FigureCounter one(&reference, nullptr);
  one.add(january);
  EXPECT_EQ(one.figures().reference_month, 45.0);
  EXPECT_NEAR(one.figures().k->estimate(KMethod::Geometric)->k, 1.5, 1e-12);
  const MonthFigures& f = all.figures();
  EXPECT_EQ(f.reference_month, std::nullopt);  // no one month's number
  EXPECT_EQ(f.k->count(), 2);
  EXPECT_NEAR(f.k->estimate(KMethod::Geometric)->k, std::sqrt(1.5 * 1.2), 1e-12);
  EXPECT_NEAR(f.k->estimate(KMethod::Mean)->k, 1.35, 1e-12);
  EXPECT_NEAR(f.k->estimate(KMethod::Ratio)->k, 57.0 / 40, 1e-12);
}

TEST(MonthFigures, SeeingCodesMustNotBeEmpty) {
  for (const char* codes : {"", "E,", ",G", "E,,G", " "}) {
    EXPECT_FALSE(SeeingFilter::parse(codes).has_value()) << '"' << codes << '"';
  }
  EXPECT_EQ(SeeingFilter::parse("g, E")->text(), "E,G");
}

}  // namespace
}  // namespace spotentry::analysis
