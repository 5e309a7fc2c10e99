// Reading a network's reports into its compact observer-days: which line of a day given twice
// counts, which name an I.D. keeps, and what each day holds.
#include "figures/network_days.h"

#include <gtest/gtest.h>

#include "format/day_number.h"
#include "support/network_reports.h"

namespace spotentry::analysis {
namespace {

using testing::network_report;
using testing::read_network;

constexpr MonthKey MARCH{1996, 3};

TEST(NetworkDays, ADayGivenTwiceCountsByItsLaterLine) {
  std::vector<std::string> warnings;
  const NetworkDays network = read_network({network_report("AA", "Ann", MARCH, {{2, 30}, {1, 10}}),
                                            network_report("BB", "Bob", MARCH, {{1, 99}}),
                                            network_report("AA", "Ann", MARCH, {{1, 15}})},
                                           &warnings);
  // Four day lines make three days: the repeat replaces AA's day 1 and adds none. BB's day 1 has
  // the same date but another observer, so it stays apart.
  ASSERT_EQ(network.days.size(), 3u);
  // By observer, then by date.
  const struct {
    const char* id;
    int day, w;
  } expected[] = {{"AA", 1, 15}, {"AA", 2, 30}, {"BB", 1, 99}};
  for (std::size_t i = 0; i < 3; ++i) {
    // A day holds its observer as an index into `observers`, not as the I.D. itself.
    EXPECT_EQ(network.observers[network.days[i].observer].id, expected[i].id) << i;
    // The fixed zero before the day holds only for expected days below 10.
    EXPECT_EQ(date_code(network.days[i].date), "1996-03-0" + std::to_string(expected[i].day));
    EXPECT_EQ(network.days[i].w, expected[i].w) << i;
  }
  EXPECT_EQ(warnings, std::vector<std::string>{
                          "2.RAW:10: day 1 of 1996-03 of AA is also on 0.RAW:11; this later "
                          "line counts"});
}

// Each report has a month of its own, so no day comes twice and the name is all there is to warn
// of.
TEST(NetworkDays, AnIdWithASecondNameKeepsTheFirst) {
  std::vector<std::string> warnings;
  const NetworkDays network = read_network({network_report("AA", "Ann Bee", MARCH, {{1, 10}}),
                                            network_report("AA", "Ann Cee", {1996, 4}, {{1, 10}}),
                                            network_report("AA", "Ann Cee", {1996, 5}, {{1, 10}}),
                                            network_report("AA", "Ann Bee", {1996, 6}, {{1, 10}})},
                                           &warnings);
  ASSERT_EQ(network.observers.size(), 1u);
  EXPECT_EQ(network.observers[0].name, "Ann Bee");
  EXPECT_EQ(network.observers[0].address,
            (std::vector<std::string>{"1 Sun Street", "", "", "AA@example.org"}));
  // One warning for the second name, though two files give it; the return to the first name in
  // 3.RAW says nothing.
  EXPECT_EQ(warnings, std::vector<std::string>{
                          "1.RAW:10: the I.D. AA is also named \"Ann Cee\"; the first name, "
                          "\"Ann Bee\", is kept"});
}

TEST(NetworkDays, ADayHoldsItsNumbersAndWhetherItsSeeingCountsForK) {
  const SeeingFilter good = *SeeingFilter::parse("E,G");
  // The seeing is padded with blanks here, and "G    " must still match the filter's G.
  const NetworkDays network = read_network(
      {network_report("AA", "", MARCH,
                      {{1, 57, 35, 22, "G    "}, {2, 12, std::nullopt, std::nullopt, "P    "}})},
      nullptr, &good);
  ASSERT_EQ(network.days.size(), 2u);
  const ObserverDay& first = network.days[0];
  EXPECT_EQ(first.w, 57);
  EXPECT_EQ(first.north, 35);
  EXPECT_EQ(first.south, 22);
  EXPECT_TRUE(first.good_seeing());
  const ObserverDay& second = network.days[1];
  // A hemisphere without a count is held as NONE, which keeps it apart from a count of 0.
  EXPECT_EQ(second.north, ObserverDay::NONE);
  EXPECT_FALSE(second.good_seeing());
}

}  // namespace
}  // namespace spotentry::analysis
