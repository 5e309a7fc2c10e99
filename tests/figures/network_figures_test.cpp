// The network's figures on small networks worked out by hand, and on a simulated network whose
// answer is known.
#include "figures/network_figures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "figures/spread.h"
#include "format/day_number.h"
#include "support/network_reports.h"
#include "support/network_simulation.h"

namespace spotentry::analysis {
namespace {

using testing::network_report;
using testing::NetworkPoint;
using testing::read_network;

constexpr MonthKey MARCH{1996, 3};
constexpr double EXACT = 1e-9;

// A reference series from a table of (day of March 1996, number).
DayReference march_reference(std::map<int, double> numbers) {
  return [numbers](const MonthKey& month, int day) -> std::optional<double> {
    const auto found = numbers.find(day);
    if (!(month == MARCH) || found == numbers.end()) return std::nullopt;
    return found->second;
  };
}

NetworkOptions small_network(KScale scale) {
  NetworkOptions options;
  options.scale = scale;
  options.min_days = 1;
  return options;
}

std::size_t index_of(const NetworkDays& network, const std::string& id) {
  for (std::size_t i = 0; i < network.observers.size(); ++i) {
    if (network.observers[i].id == id) return i;
  }
  ADD_FAILURE() << "no observer " << id;
  return 0;
}

const NetworkDay& day_of(const NetworkFigures& figures, int day) {
  return figures.days.at(static_cast<std::size_t>(day - 1));
}

NetworkFigures figures_of(NetworkDays& network, const NetworkOptions& options,
                          std::vector<std::string>* said = nullptr) {
  return network_figures(network, options, [&](const std::string& s) {
    if (said) said->push_back(s);
  });
}

// Reference 100, 50, 80 on days 1 to 3. AA sees half of it (k = 2), BB all of it (k = 1) but
// misses day 3, CC twice it, then 100 for 80 (ratios 0.5, 0.5, 0.8: k = 0.2^(1/3)).
TEST(NetworkFigures, AgainstAReferenceGiveTheHandWorkedKsDaysAndMonth) {
  NetworkDays network = read_network({
      network_report("AA", "Ann", MARCH, {{1, 50}, {2, 25}, {3, 40}}),
      network_report("BB", "Bob", MARCH, {{1, 100}, {2, 50}}),
      network_report("CC", "Cy", MARCH, {{1, 200}, {2, 100}, {3, 100}}),
  });
  const DayReference reference = march_reference({{1, 100}, {2, 50}, {3, 80}});
  NetworkOptions options = small_network(KScale::Reference);
  options.reference = &reference;
  const NetworkFigures figures = figures_of(network, options);

  const double kc = std::cbrt(0.2);
  const auto& aa = figures.observers[index_of(network, "AA")];
  const auto& cc = figures.observers[index_of(network, "CC")];
  EXPECT_NEAR(aa.k->k, 2, EXACT);
  EXPECT_NEAR(*aa.k->se, 0, EXACT);
  EXPECT_NEAR(figures.observers[index_of(network, "BB")].k->k, 1, EXACT);
  EXPECT_NEAR(cc.k->k, kc, EXACT);
  // se = k sd(log ratios) / sqrt(3); the log ratios are ln 0.5, ln 0.5, ln 0.8.
  const double mean_log = (2 * std::log(0.5) + std::log(0.8)) / 3;
  const double sd_log = std::sqrt(
      (2 * std::pow(std::log(0.5) - mean_log, 2) + std::pow(std::log(0.8) - mean_log, 2)) / 2);
  EXPECT_NEAR(*cc.k->se, kc * sd_log / std::sqrt(3.0), EXACT);
  EXPECT_EQ(cc.k->days, 3);

  // Day 1: 100, 100 and 200 kc; its median absolute deviation is 0, so nothing is clipped.
  // Day 3: 80 and 100 kc, two observers: sd = |80 - 100 kc| / sqrt 2.
  const double day1 = (200 + 200 * kc) / 3, day2 = (100 + 100 * kc) / 3, day3 = (80 + 100 * kc) / 2;
  const double sd1 = std::sqrt((2 * std::pow(100 - day1, 2) + std::pow(200 * kc - day1, 2)) / 2);
  const double sd2 = sd1 / 2;  // every value of day 2 is half that of day 1
  const double sd3 = std::abs(80 - 100 * kc) / std::sqrt(2.0);
  const struct {
    int day, observers;
    double number, sd;
  } days[] = {{1, 3, day1, sd1}, {2, 3, day2, sd2}, {3, 2, day3, sd3}};
  for (const auto& d : days) {
    const NetworkDay& got = day_of(figures, d.day);
    EXPECT_EQ(got.observers, d.observers) << d.day;
    EXPECT_NEAR(*got.number, d.number, EXACT) << d.day;
    EXPECT_NEAR(*got.sd, d.sd, EXACT) << d.day;
    EXPECT_NEAR(*got.se, d.sd / std::sqrt(d.observers), EXACT) << d.day;
    EXPECT_NEAR(*got.reference, d.day == 1 ? 100 : d.day == 2 ? 50 : 80, EXACT);
  }
  EXPECT_FALSE(day_of(figures, 4).number);
  EXPECT_EQ(day_of(figures, 4).observers, 0);
  EXPECT_EQ(figures.days.size(), 31u);
  EXPECT_TRUE(figures.left_out.empty());

  ASSERT_EQ(figures.months.size(), 1u);
  const NetworkMonth& month = figures.months[0];
  EXPECT_NEAR(*month.number, (day1 + day2 + day3) / 3, EXACT);
  EXPECT_NEAR(*month.sd, std::sqrt((3 * sd1 * sd1 + 3 * sd2 * sd2 + 2 * sd3 * sd3) / 8), EXACT);
  EXPECT_EQ(month.days, 3);
  EXPECT_EQ(month.observers, 3);
  EXPECT_EQ(month.observations, 8);
  EXPECT_FALSE(month.smoothed);
}

// AA is the pilot. BB saw half of AA on the two days both observed; its day 4, without the
// pilot, still counts for the daily number. CC never observed with the pilot: it has no k.
TEST(NetworkFigures, AgainstAPilotOnTheDaysBothObserved) {
  NetworkDays network = read_network({
      network_report("AA", "Ann", MARCH, {{1, 100}, {2, 60}}),
      network_report("BB", "Bob", MARCH, {{1, 50}, {2, 30}, {4, 40}}),
      network_report("CC", "Cy", MARCH, {{5, 70}}),
  });
  NetworkOptions options = small_network(KScale::Pilot);
  options.pilot = "AA";
  std::vector<std::string> said;
  const NetworkFigures figures = figures_of(network, options, &said);
  const auto& aa = figures.observers[index_of(network, "AA")];
  const auto& bb = figures.observers[index_of(network, "BB")];
  const auto& cc = figures.observers[index_of(network, "CC")];
  EXPECT_EQ(aa.k->k, 1);
  EXPECT_NEAR(bb.k->k, 2, EXACT);
  EXPECT_EQ(bb.k->days, 2);
  EXPECT_FALSE(cc.k);
  EXPECT_FALSE(cc.counted);
  EXPECT_EQ(said,
            std::vector<std::string>{"CC has no k against the pilot AA: they share no day for k"});
  EXPECT_NEAR(*day_of(figures, 1).number, 100, EXACT);
  const NetworkDay& day4 = day_of(figures, 4);
  EXPECT_NEAR(*day4.number, 80, EXACT);
  EXPECT_EQ(day4.observers, 1);
  EXPECT_FALSE(day4.sd);                    // a single observer has no spread
  EXPECT_FALSE(day_of(figures, 5).number);  // CC does not count
}

// Day 1 (good seeing) sets every k to 1; day 2 (poor seeing, not for k) has 10, 11, 12, 13 and
// 40: median 12, median absolute deviation 1, so the limit is 3 x 1.4826 from 12 and 40 goes.
TEST(NetworkFigures, APointBeyondTheClippingLimitIsLeftOutAndListed) {
  const int second_day[] = {10, 11, 12, 13, 40};
  std::vector<std::string> files;
  for (int i = 0; i < 5; ++i) {
    files.push_back(
        network_report(std::string(1, static_cast<char>('A' + i)), "", MARCH,
                       {{1, 20}, {2, second_day[i], std::nullopt, std::nullopt, "P    "}}));
  }
  const SeeingFilter good = *SeeingFilter::parse("G");
  NetworkDays network = read_network(files, nullptr, &good);
  const DayReference reference = march_reference({{1, 20}});
  NetworkOptions options = small_network(KScale::Reference);
  options.reference = &reference;
  const NetworkFigures figures = figures_of(network, options);

  const NetworkDay& day = day_of(figures, 2);
  EXPECT_EQ(day.observers, 4);
  EXPECT_NEAR(*day.number, 11.5, EXACT);
  EXPECT_NEAR(*day.sd, std::sqrt(5.0 / 3), EXACT);
  EXPECT_NEAR(*day.median, 12, EXACT);
  ASSERT_EQ(figures.left_out.size(), 1u);
  const LeftOutPoint& point = figures.left_out[0];
  EXPECT_EQ(network.observers[point.observer].id, "E");
  EXPECT_EQ(date_code(point.date), "1996-03-02");
  EXPECT_NEAR(point.value, 40, EXACT);
  EXPECT_NEAR(point.median, 12, EXACT);
  EXPECT_EQ(figures.observers[point.observer].left_out, 1);

  // A limit wide enough keeps the point.
  options.clip = 20;
  const NetworkFigures wide = figures_of(network, options);
  EXPECT_TRUE(wide.left_out.empty());
  EXPECT_NEAR(*day_of(wide, 2).number, 86.0 / 5, EXACT);
}

// Every observer gives 20 on day 1 against a reference of 20 (so k = 1) and its value of the
// table on day 2: the values day 2 leaves out.
std::vector<double> left_out_of_day_two(const std::vector<int>& values, double clip) {
  std::vector<std::string> files;
  for (std::size_t i = 0; i < values.size(); ++i) {
    files.push_back(network_report(std::string(1, static_cast<char>('A' + i)), "", MARCH,
                                   {{1, 20}, {2, values[i], std::nullopt, std::nullopt, "P    "}}));
  }
  const SeeingFilter good = *SeeingFilter::parse("G");
  NetworkDays network = read_network(files, nullptr, &good);
  const DayReference reference = march_reference({{1, 20}});
  NetworkOptions options = small_network(KScale::Reference);
  options.reference = &reference;
  options.clip = clip;
  std::vector<double> left_out;
  for (const LeftOutPoint& point : figures_of(network, options).left_out) {
    left_out.push_back(point.value);
  }
  return left_out;
}

// The deviation a point is clipped by is at least 8 % of the day's median (the usual scatter of
// simultaneous observers) and at least 1: values that agree closely leave no ordinary one out.
TEST(NetworkFigures, ClippingStandsOnTheObserversUsualScatter) {
  const struct {
    std::vector<int> values;
    double clip;
    std::vector<double> left_out;
  } cases[] = {
      {{500, 501, 506}, 3, {}},           // agreeing to 1 %: 506 is no outlier
      {{500, 501, 700}, 3, {700}},        // 40 % off: 3 x 8 % of 501 away and more
      {{20, 21, 21, 21, 22, 24}, 3, {}},  // 14 % off a median of 21
      {{0, 1, 1, 1, 2, 5}, 5, {}},        // one spot: 4 off is within 5 x 1
      {{0, 1, 1, 1, 2, 7}, 5, {7}},       // but 6 off is not
      {{0, 0, 0, 0, 11}, 3, {}},          // no spread (most spotless): nothing goes
      {{100, 300}, 3, {}},                // two observers: nothing goes
  };
  for (const auto& c : cases) {
    EXPECT_EQ(left_out_of_day_two(c.values, c.clip), c.left_out)
        << ::testing::PrintToString(c.values);
  }
}

// k = 1 for all (day 1); day 2: A 50 (north 30, south 20), B 70 without hemispheres, C 60 (40,
// 20): the day's number is 60, the hemispheres' means 35 and 20, so north = 60 x 35 / 55.
TEST(NetworkFigures, HemisphericNumbersAddUpToTheDaysNumber) {
  NetworkDays network = read_network({
      network_report("A", "", MARCH, {{1, 10}, {2, 50, 30, 20}}),
      network_report("B", "", MARCH, {{1, 10}, {2, 70}}),
      network_report("C", "", MARCH, {{1, 10}, {2, 60, 40, 20}}),
  });
  const DayReference reference = march_reference({{1, 10}});
  NetworkOptions options = small_network(KScale::Reference);
  options.reference = &reference;
  const NetworkDay day = day_of(figures_of(network, options), 2);
  EXPECT_NEAR(*day.number, 60, EXACT);
  EXPECT_NEAR(*day.north, 60 * 35.0 / 55, EXACT);
  EXPECT_NEAR(*day.south, 60 * 20.0 / 55, EXACT);
}

// With inverse weights each observer counts by 1 / the variance of its log ratios. Against 100
// and 100, A's ratios are 1.25 and 0.8 (logs +-ln 1.25), B's 2 and 0.5 (+-ln 2): both k = 1, the
// variances 2 ln^2 1.25 and 2 ln^2 2. Day 3, without a reference, has A 60 and B 90.
TEST(NetworkFigures, InverseWeightsFavourTheSteadierObserver) {
  NetworkDays network =
      read_network({network_report("A", "", MARCH, {{1, 80}, {2, 125}, {3, 60}}),
                    network_report("B", "", MARCH, {{1, 50}, {2, 200}, {3, 90}})});
  const DayReference reference = march_reference({{1, 100}, {2, 100}});
  NetworkOptions options = small_network(KScale::Reference);
  options.reference = &reference;
  options.inverse_weights = true;
  const NetworkFigures figures = figures_of(network, options);
  const double wa = 1 / (2 * std::pow(std::log(1.25), 2)),
               wb = 1 / (2 * std::pow(std::log(2.0), 2));
  EXPECT_NEAR(*day_of(figures, 3).number, (60 * wa + 90 * wb) / (wa + wb), EXACT);
  EXPECT_NEAR(*day_of(figures, 3).sd, 30 / std::sqrt(2.0), EXACT);  // the plain spread
  options.inverse_weights = false;
  EXPECT_NEAR(*day_of(figures_of(network, options), 3).number, 75, EXACT);
}

// CCCC has two days for k (excellent seeing), each exactly half of AAAA's. Against the network
// with inverse weights, the more CCCC and AAAA agree the more each weighs in the other's
// reference, until CCCC's two log ratios are equal and its weight 1 / sd^2 boundless: the weight
// a spread gives is bounded, so every observer keeps a k and counts.
TEST(NetworkFigures, InverseWeightsStayBoundedWhenFewDaysAgree) {
  const int aa[] = {80, 120, 60, 90, 110, 70, 100, 50};
  const int bb[] = {126, 171, 95, 128, 170, 102, 158, 71};  // 1.5 x AAAA's, +-10 %
  std::vector<NetworkPoint> a, b, c;
  for (int d = 1; d <= 8; ++d) {
    a.push_back({d, aa[d - 1], std::nullopt, std::nullopt, "E    "});
    b.push_back({d, bb[d - 1], std::nullopt, std::nullopt, "E    "});
    c.push_back({d, aa[d - 1] / 2, std::nullopt, std::nullopt, d <= 2 ? "E    " : "G    "});
  }
  const SeeingFilter excellent = *SeeingFilter::parse("E");
  NetworkDays network =
      read_network({network_report("AAAA", "", MARCH, a), network_report("BBBB", "", MARCH, b),
                    network_report("CCCC", "", MARCH, c)},
                   nullptr, &excellent);
  NetworkOptions options = small_network(KScale::Network);
  options.inverse_weights = true;
  const NetworkFigures figures = figures_of(network, options);
  EXPECT_TRUE(figures.converged);
  for (const char* id : {"AAAA", "BBBB", "CCCC"}) {
    const ObserverFigures& o = figures.observers[index_of(network, id)];
    EXPECT_TRUE(o.counted) << id;
    ASSERT_TRUE(o.k) << id;
    EXPECT_TRUE(std::isfinite(o.k->k) && o.k->k > 0) << id;
  }
  EXPECT_EQ(figures.observers[index_of(network, "CCCC")].k_days, 2);
  for (int d = 1; d <= 8; ++d) {
    EXPECT_TRUE(day_of(figures, d).number) << d;
    EXPECT_EQ(day_of(figures, d).observers, 3) << d;
  }
}

// Three observers who see the same sun without scatter, with k 1, 2 and 0.5 (a geometric mean
// of 1): the iteration against the network finds those k's, and the daily numbers are the sun's.
TEST(NetworkFigures, AgainstTheNetworkItselfTheKsSettleOnTheirRatios) {
  const int sun[] = {40, 60, 80, 100};
  std::vector<NetworkPoint> aa, bb, cc;
  for (int d = 0; d < 4; ++d) {
    aa.push_back({d + 1, sun[d]});
    bb.push_back({d + 1, sun[d] / 2});
    cc.push_back({d + 1, sun[d] * 2});
  }
  NetworkDays network =
      read_network({network_report("AA", "", MARCH, aa), network_report("BB", "", MARCH, bb),
                    network_report("CC", "", MARCH, cc)});
  const NetworkFigures figures = figures_of(network, small_network(KScale::Network));
  EXPECT_TRUE(figures.converged);
  EXPECT_GE(figures.rounds, 2);
  EXPECT_LT(figures.rounds, MOST_ROUNDS);
  EXPECT_NEAR(figures.observers[index_of(network, "AA")].k->k, 1, 1e-5);
  EXPECT_NEAR(figures.observers[index_of(network, "BB")].k->k, 2, 1e-5);
  EXPECT_NEAR(figures.observers[index_of(network, "CC")].k->k, 0.5, 1e-5);
  for (int d = 0; d < 4; ++d) EXPECT_NEAR(*day_of(figures, d + 1).number, sun[d], 1e-3);
}

// Two observers compare only with each other: AA sees half of what BB sees, so k_AA / k_BB = 2
// at a geometric mean of 1, and the iteration settles instead of swinging between two states.
TEST(NetworkFigures, AgainstTheNetworkItselfTwoObserversSettleOnTheirRatio) {
  NetworkDays network =
      read_network({network_report("AA", "", MARCH, {{1, 50}, {2, 30}, {3, 40}}),
                    network_report("BB", "", MARCH, {{1, 100}, {2, 60}, {3, 80}})});
  const NetworkFigures figures = figures_of(network, small_network(KScale::Network));
  EXPECT_TRUE(figures.converged);
  EXPECT_LT(figures.rounds, MOST_ROUNDS);
  const ObserverFigures& aa = figures.observers[index_of(network, "AA")];
  const ObserverFigures& bb = figures.observers[index_of(network, "BB")];
  EXPECT_NEAR(aa.k->k, std::sqrt(2.0), 1e-5);
  EXPECT_NEAR(bb.k->k, 1 / std::sqrt(2.0), 1e-5);
  EXPECT_NEAR(*aa.k->se, 0, 1e-6);
  for (int d = 1; d <= 3; ++d) EXPECT_NEAR(*day_of(figures, d).sd, 0, 1e-3) << d;
}

// Four observers with scatter, against the network itself, by each method: when the iteration
// has settled, every k is its method's estimate from the day's mean of the others' k x W, all of
// them times one common factor (the k's are kept at a geometric mean of 1).
TEST(NetworkFigures, AgainstTheNetworkItselfEveryMethodSettlesOnItsOwnEstimate) {
  const std::vector<std::vector<int>> raw = {{40, 62, 75, 110, 90, 55},
                                             {22, 28, 41, 49, 47, 30},
                                             {85, 118, 170, 190, 170, 100},
                                             {50, 70, 88, 140, 100, 70}};
  std::vector<std::string> files;
  for (std::size_t o = 0; o < raw.size(); ++o) {
    std::vector<NetworkPoint> points;
    for (std::size_t d = 0; d < raw[o].size(); ++d) {
      points.push_back({static_cast<int>(d + 1), raw[o][d]});
    }
    files.push_back(network_report(std::string(2, static_cast<char>('A' + o)), "", MARCH, points));
  }
  NetworkDays network = read_network(files);
  for (const KMethod method : K_METHODS) {
    NetworkOptions options = small_network(KScale::Network);
    options.method = method;
    options.clip = 100;  // no point left out: the others' mean is the reference
    const NetworkFigures figures = figures_of(network, options);
    const std::string name(k_method_name(method));
    EXPECT_TRUE(figures.converged) << name;
    EXPECT_LT(figures.rounds, MOST_ROUNDS) << name;
    std::vector<double> k(raw.size()), factor;
    double log_sum = 0;
    for (std::size_t o = 0; o < raw.size(); ++o) {
      const ObserverFigures& found =
          figures.observers[index_of(network, std::string(2, static_cast<char>('A' + o)))];
      ASSERT_TRUE(found.k) << name;
      EXPECT_EQ(found.k->method, method);
      k[o] = found.k->k;
      log_sum += std::log(k[o]);
    }
    EXPECT_NEAR(log_sum, 0, 1e-9) << name;
    for (std::size_t o = 0; o < raw.size(); ++o) {
      std::vector<double> others, own;
      for (std::size_t d = 0; d < raw[o].size(); ++d) {
        double sum = 0;
        for (std::size_t p = 0; p < raw.size(); ++p) sum += p == o ? 0 : k[p] * raw[p][d];
        others.push_back(sum / double(raw.size() - 1));
        own.push_back(raw[o][d]);
      }
      factor.push_back(k[o] / estimate_k(method, others, own)->k);
    }
    for (const double f : factor) EXPECT_NEAR(f, factor[0], 1e-5) << name;
  }
}

// Thirteen months of one observer with k = 1 and the monthly numbers 1, 4, 9, ..., 169: only the
// middle month has six on each side, (1 + 169) / 24 + (4 + 9 + ... + 144) / 12 = 61.1666...
TEST(NetworkFigures, TheSmoothedNumberNeedsSixMonthsOnEachSide) {
  std::vector<std::string> files;
  std::map<std::pair<int, int>, double> numbers;
  for (int m = 1; m <= 13; ++m) {
    const MonthKey month{1996 + (m - 1) / 12, 1 + (m - 1) % 12};
    files.push_back(network_report("AA", "", month, {{15, m * m}}));
    numbers[{month.year * 12 + month.month, 15}] = m * m;
  }
  NetworkDays network = read_network(files);
  const DayReference reference = [&](const MonthKey& month, int day) -> std::optional<double> {
    const auto found = numbers.find({month.year * 12 + month.month, day});
    if (found == numbers.end()) return std::nullopt;
    return found->second;
  };
  NetworkOptions options = small_network(KScale::Reference);
  options.reference = &reference;
  const NetworkFigures figures = figures_of(network, options);
  ASSERT_EQ(figures.months.size(), 13u);
  for (std::size_t m = 0; m < 13; ++m) {
    EXPECT_NEAR(*figures.months[m].number, double((m + 1) * (m + 1)), EXACT);
    if (m == 6) {
      EXPECT_NEAR(*figures.months[m].smoothed, 170.0 / 24 + 649.0 / 12, EXACT);
    } else {
      EXPECT_FALSE(figures.months[m].smoothed) << m;
    }
  }
  // The whole period: 1 + 4 + ... + 169 = 819 over its 13 days.
  EXPECT_NEAR(*figures.period.number, 819.0 / 13, EXACT);
  EXPECT_EQ(figures.period.days, 13);
  EXPECT_EQ(figures.period.observers, 1);
}

TEST(NetworkFigures, NoFigureWithoutAPilotOrEnoughDays) {
  NetworkDays network = read_network({network_report("AA", "", MARCH, {{1, 10}, {2, 20}}),
                                      network_report("BB", "", MARCH, {{1, 12}, {2, 25}})});
  NetworkOptions pilot = small_network(KScale::Pilot);
  pilot.pilot = "ZZ";
  EXPECT_THROW(
      {
        try {
          figures_of(network, pilot);
        } catch (const NetworkError& e) {
          EXPECT_STREQ(e.what(), "the pilot ZZ is not in the files");
          throw;
        }
      },
      NetworkError);
  NetworkOptions strict = small_network(KScale::Network);
  strict.min_days = 3;
  EXPECT_THROW(figures_of(network, strict), NetworkError);
}

// A small simulated network from 2025, without poor seeing and with an even scatter (no spread
// of a count), so that a change of k stands out; its seed printed.
struct SmallSimulation {
  testing::SimulationPlan plan;
  std::unique_ptr<testing::NetworkSimulation> simulation;
  NetworkDays network;

  explicit SmallSimulation(std::vector<testing::SimulatedObserver> observers, int months = 14,
                           double scatter = 0.058) {
    plan.first_year = 2025;
    plan.months = months;
    plan.poor_seeing = 0;
    plan.scatter = scatter;
    plan.counting = false;
    plan.observers = std::move(observers);
    std::printf("network simulation seed %llu\n", static_cast<unsigned long long>(plan.seed));
    simulation = std::make_unique<testing::NetworkSimulation>(plan);
    std::vector<std::string> files;
    for (const auto& observer : plan.observers) files.push_back(simulation->report_file(observer));
    network = read_network(files);
  }
};

// Four observers, ~6 % scatter, ~30 % of days missed, only CCCC's k changes (by 30 %) from 2025-08:
// its pull on the network must not get the steady three flagged, against the network or a pilot.
TEST(NetworkFigures, OnlyTheDriftingObserverIsFlagged) {
  SmallSimulation small({{"AAAA", 1.0}, {"BBBB", 0.6}, {"CCCC", 1.5, 7, 1.3}, {"DDDD", 0.8}});
  const testing::SimulationPlan& plan = small.plan;
  NetworkDays& network = small.network;
  NetworkOptions pilot;
  pilot.scale = KScale::Pilot;
  pilot.pilot = "AAAA";
  for (const NetworkOptions& options : {NetworkOptions{}, pilot}) {
    const NetworkFigures figures = figures_of(network, options);
    for (const auto& observer : plan.observers) {
      const ObserverFigures& found = figures.observers[index_of(network, observer.id)];
      if (observer.id != "CCCC") {
        EXPECT_FALSE(found.change_date) << observer.id << " flagged, drift " << *found.drift;
        continue;
      }
      ASSERT_TRUE(found.change_date);
      EXPECT_EQ(month_code(month_of(*found.change_date)), "2025-08");
    }
  }
}

// Seven observers of whom six drift, each from its own month: one is flagged a round, so after
// the fifth round one drifting observer is left unsplit, and that is said.
TEST(NetworkFigures, FlaggingStopsAfterItsLastRoundAndSaysWhoIsLeft) {
  SmallSimulation small({{"AAAA", 1.0},
                         {"BBBB", 0.7, 3, 1.5},
                         {"CCCC", 1.3, 6, 0.6},
                         {"DDDD", 0.9, 9, 1.5},
                         {"EEEE", 1.1, 12, 0.6},
                         {"FFFF", 0.8, 15, 1.5},
                         {"GGGG", 1.2, 18, 0.6}},
                        24, 0.04);
  const testing::SimulationPlan& plan = small.plan;
  NetworkDays& network = small.network;
  std::vector<std::string> said;
  const NetworkFigures figures = figures_of(network, NetworkOptions{}, &said);
  EXPECT_EQ(figures.drift_rounds, MOST_DRIFT_ROUNDS);
  std::vector<std::string> flagged, left;
  for (const auto& observer : plan.observers) {
    const ObserverFigures& found = figures.observers[index_of(network, observer.id)];
    if (found.change_date) {
      flagged.push_back(observer.id);
    } else if (observer.drift_month >= 0) {
      left.push_back(observer.id);
      EXPECT_GT(*found.drift, 3) << observer.id;
    }
  }
  EXPECT_EQ(flagged.size(), std::size_t{MOST_DRIFT_ROUNDS});
  ASSERT_EQ(left.size(), 1u);
  ASSERT_EQ(said.size(), 1u) << ::testing::PrintToString(said);
  EXPECT_EQ(said[0].rfind(
                "flagging stopped after 5 rounds; still drifting, not split: " + left[0] + " (", 0),
            0u)
      << said[0];
}

// The pilot AAAA itself sees 30 % less from 2025-08 on (its true k 1.3 from then). It is split
// like any other observer, but the scale stays its own from before: its k after is taken
// against the others, the others keep one k each, and the network's months stay on the true
// series instead of following the pilot down.
TEST(NetworkFigures, APilotThatDriftsIsSplitAndKeepsItsEarlierScale) {
  SmallSimulation small({{"AAAA", 1.0, 7, 1.3}, {"BBBB", 0.6}, {"CCCC", 1.5}, {"DDDD", 0.8}});
  const testing::SimulationPlan& plan = small.plan;
  NetworkDays& network = small.network;
  NetworkOptions options;
  options.scale = KScale::Pilot;
  options.pilot = "AAAA";
  std::vector<std::string> said;
  const NetworkFigures figures = figures_of(network, options, &said);
  EXPECT_EQ(said, std::vector<std::string>{"the pilot AAAA drifts against the network from "
                                           "2025-08: the scale is its own before then, and its k "
                                           "after is taken against the others"});
  const ObserverFigures& pilot = figures.observers[index_of(network, "AAAA")];
  EXPECT_EQ(pilot.k->k, 1);
  ASSERT_TRUE(pilot.change_date);
  EXPECT_EQ(month_code(month_of(*pilot.change_date)), "2025-08");
  ASSERT_TRUE(pilot.k_after && pilot.k_after->se);
  EXPECT_NEAR(pilot.k_after->k, 1.3, 3 * *pilot.k_after->se);
  for (const auto& observer : plan.observers) {
    if (observer.id == "AAAA") continue;
    const ObserverFigures& found = figures.observers[index_of(network, observer.id)];
    EXPECT_FALSE(found.change_date) << observer.id;
    EXPECT_NEAR(found.k->k, observer.k, 3 * *found.k->se) << observer.id;
  }
  std::map<std::pair<int, int>, Spread> truth;
  for (const auto& day : small.simulation->truth())
    truth[{day.month.year, day.month.month}].add(day.number);
  for (const NetworkMonth& month : figures.months) {
    const double expected = truth[{month.month.year, month.month.month}].mean;
    EXPECT_NEAR(*month.number, expected, 0.05 * expected) << month_code(month.month);
  }
}

// The simulated network: 20 observers over three years, one of them (D07) seeing 20 % less from
// month 18 on; k is taken from good-seeing days only.
class SimulatedNetwork : public ::testing::Test {
 protected:
  static constexpr int DRIFT_MONTH = 18;

  void SetUp() override {
    testing::SimulationPlan plan;
    if (const char* seed = std::getenv("SPOTENTRY_NETWORK_SEED")) plan.seed = std::stoull(seed);
    std::printf("network simulation seed %llu (SPOTENTRY_NETWORK_SEED sets another)\n",
                static_cast<unsigned long long>(plan.seed));
    RecordProperty("seed", std::to_string(plan.seed));
    std::mt19937_64 random(plan.seed);
    std::uniform_real_distribution<double> k(0.6, 1.6);
    for (int o = 0; o < 20; ++o) {
      char id[8];
      std::snprintf(id, sizeof id, "D%02d", o);
      plan.observers.push_back({id, k(random)});
    }
    plan.observers[7].drift_month = DRIFT_MONTH;
    plan.observers[7].drift = 1.2;
    simulation_ = std::make_unique<testing::NetworkSimulation>(plan);
    std::vector<std::string> files;
    for (const auto& observer : plan.observers) files.push_back(simulation_->report_file(observer));
    plan_ = plan;
    network_ = read_network(files, nullptr, &good_);
    for (const auto& day : simulation_->truth()) {
      truth_[day_number(day.month.year, day.month.month, day.day)] = day.number;
    }
  }

  // Every steady observer's k within 3 standard errors of its true k, both scaled by `scale`.
  void expect_steady_ks(const NetworkFigures& figures, double estimated_scale, double true_scale) {
    for (std::size_t o = 0; o < plan_.observers.size(); ++o) {
      if (o == 7) continue;
      const auto& found = figures.observers[index_of(network_, plan_.observers[o].id)];
      ASSERT_TRUE(found.k) << plan_.observers[o].id;
      EXPECT_FALSE(found.change_date) << plan_.observers[o].id << " flagged";
      const double k = found.k->k / estimated_scale, se = *found.k->se / estimated_scale;
      EXPECT_NEAR(k, plan_.observers[o].k / true_scale, 3 * se) << plan_.observers[o].id;
    }
  }

  void expect_drift_found(const NetworkFigures& figures) {
    const auto& drifting = figures.observers[index_of(network_, "D07")];
    ASSERT_TRUE(drifting.change_date);
    const MonthKey from = month_of(*drifting.change_date);
    const int months = (from.year - plan_.first_year) * 12 + from.month - 1;
    EXPECT_NEAR(months, DRIFT_MONTH, 3);
    ASSERT_TRUE(drifting.k_after);
    EXPECT_NEAR(drifting.k_after->k / drifting.k->k, 1.2, 0.05);
  }

  SeeingFilter good_ = *SeeingFilter::parse("G");
  testing::SimulationPlan plan_;
  std::unique_ptr<testing::NetworkSimulation> simulation_;
  NetworkDays network_;
  std::map<int, double> truth_;
};

TEST_F(SimulatedNetwork, AgainstTheTrueSeriesEverySteadyKIsFoundAndTheDriftFlagged) {
  const DayReference reference = [&](const MonthKey& month, int day) -> std::optional<double> {
    return truth_.at(day_number(month.year, month.month, day));
  };
  NetworkOptions options;
  options.scale = KScale::Reference;
  options.reference = &reference;
  const NetworkFigures figures = figures_of(network_, options);
  expect_steady_ks(figures, 1, 1);
  expect_drift_found(figures);
}

TEST_F(SimulatedNetwork, AgainstItselfTheKsAreFoundUpToTheirCommonScale) {
  NetworkOptions options;
  options.all_methods = true;
  const NetworkFigures figures = figures_of(network_, options);
  EXPECT_TRUE(figures.converged);
  expect_drift_found(figures);
  // Both sets of scale units (the drifting observer's two among them) to a geometric mean of 1.
  double estimated = 0, truth = 0;
  int units = 0;
  for (std::size_t o = 0; o < plan_.observers.size(); ++o) {
    const auto& found = figures.observers[index_of(network_, plan_.observers[o].id)];
    estimated += std::log(found.k->k);
    truth += std::log(plan_.observers[o].k);
    ++units;
    if (found.k_after) {
      estimated += std::log(found.k_after->k);
      truth += std::log(plan_.observers[o].k * plan_.observers[o].drift);
      ++units;
    }
  }
  EXPECT_NEAR(estimated / units, 0, 1e-6);
  expect_steady_ks(figures, std::exp(estimated / units), std::exp(truth / units));
  // Every method's table is on the same scale, and the method in use (geometric, the first
  // column) gives the very k the daily numbers were made with, on each side of a change point.
  for (const ObserverFigures& found : figures.observers) {
    ASSERT_EQ(found.methods.size(), K_METHODS.size());
    EXPECT_EQ(found.methods[0].k, found.k->k);
    EXPECT_EQ(found.methods[0].se, found.k->se);
    if (!found.k_after) continue;
    ASSERT_EQ(found.methods_after.size(), K_METHODS.size());
    EXPECT_EQ(found.methods_after[0].k, found.k_after->k);
  }
}

// The work of each round is shared out among threads by observer and by date: how it is shared
// must change no figure, not even in its last digit (each part adds in the same order as one).
void expect_same_k(const std::optional<KEstimate>& one, const std::optional<KEstimate>& shared,
                   const std::string& what) {
  ASSERT_EQ(one.has_value(), shared.has_value()) << what;
  if (!one) return;
  EXPECT_EQ(one->k, shared->k) << what;
  EXPECT_EQ(one->se, shared->se) << what;
  EXPECT_EQ(one->days, shared->days) << what;
}

TEST_F(SimulatedNetwork, SharedOutAmongThreadsEveryFigureIsTheSame) {
  NetworkOptions against_itself, inverse, pilot;
  inverse.inverse_weights = true;
  pilot.scale = KScale::Pilot;
  pilot.pilot = "D07";  // the drifting one: its k after is found against the others
  for (const NetworkOptions& options : {against_itself, inverse, pilot}) {
    NetworkOptions alone = options, shared = options;
    alone.threads = 1;
    shared.threads = 3;
    NetworkDays copy = network_;
    const NetworkFigures one = figures_of(network_, alone);
    const NetworkFigures three = figures_of(copy, shared);
    EXPECT_EQ(one.rounds, three.rounds);
    EXPECT_EQ(one.drift_rounds, three.drift_rounds);
    EXPECT_GT(one.drift_rounds, 0);
    ASSERT_EQ(one.observers.size(), three.observers.size());
    for (std::size_t o = 0; o < one.observers.size(); ++o) {
      const ObserverFigures &a = one.observers[o], &b = three.observers[o];
      const std::string& id = network_.observers[o].id;
      expect_same_k(a.k, b.k, id);
      expect_same_k(a.k_after, b.k_after, id + " after");
      EXPECT_EQ(a.drift, b.drift) << id;
      EXPECT_EQ(a.change_date, b.change_date) << id;
      EXPECT_EQ(a.left_out, b.left_out) << id;
    }
    ASSERT_EQ(one.days.size(), three.days.size());
    for (std::size_t d = 0; d < one.days.size(); ++d) {
      const NetworkDay &a = one.days[d], &b = three.days[d];
      EXPECT_EQ(a.number, b.number) << a.date;
      EXPECT_EQ(a.sd, b.sd) << a.date;
      EXPECT_EQ(a.median, b.median) << a.date;
      EXPECT_EQ(a.observers, b.observers) << a.date;
    }
    EXPECT_EQ(one.left_out.size(), three.left_out.size());
  }
}

}  // namespace
}  // namespace spotentry::analysis
