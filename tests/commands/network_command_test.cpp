// `spotentry network` run as the real program: its command line, its refusals, and the files it
// writes for other tools, on a small network worked out by hand.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "commands/png_image.h"
#include "figures/reference_series.h"
#include "support/command_run.h"
#include "support/file_holding.h"
#include "support/network_reports.h"

namespace spotentry::testing {
namespace {

constexpr MonthKey MARCH{1996, 3};

// Reference 100, 50 and 80 on days 1 to 3; AA has k = 2, BB k = 1 (no day 3), CC k = 0.2^(1/3).
// The day's numbers: (200 + 200 kc) / 3 = 105.65 (sd 9.79), 52.83 (4.90), and (80 + 100 kc) / 2
// = 69.24 (15.22) of two observers; the month 75.91 with sd_m = 10.14 over 8 observations.
class Network : public CommandRun {
 protected:
  void SetUp() override {
    CommandRun::SetUp();
    write_file("AA.RAW", network_report("AA", "Ann", MARCH, {{1, 50}, {2, 25}, {3, 40}}));
    write_file("BB.RAW", network_report("BB", "Bob", MARCH, {{1, 100}, {2, 50}}));
    write_file("CC.RAW", network_report("CC", "Cy", MARCH, {{1, 200}, {2, 100}, {3, 100}}));
    write_file("SN.csv",
               "1996;03;01;1996.165;100;5.0;20;1\n"
               "1996;03;02;1996.168; 50;5.0;20;1\n"
               "1996;03;03;1996.171; 80;5.0;20;1\n");
  }
  static constexpr const char* FILES = " AA.RAW BB.RAW CC.RAW";
};

TEST_F(Network, WritesTheDailyAndMonthlyFilesInTheWorldCentresLayout) {
  const Outcome outcome =
      run("network --min-days 1 --reference SN.csv --daily daily.txt "
          "--monthly monthly.txt --csv daily.csv" +
          std::string(FILES));
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(outcome.err, "");
  const std::string daily = read_file("daily.txt");
  EXPECT_EQ(daily.substr(0, 4 * 38),
            "1996 03 01 1996.165  106   9.8    3  \n"
            "1996 03 02 1996.168   53   4.9    3  \n"
            "1996 03 03 1996.171   69  15.2    2  \n"
            "1996 03 04 1996.173   -1  -1.0    0  \n");
  EXPECT_EQ(std::count(daily.begin(), daily.end(), '\n'), 31);
  EXPECT_EQ(read_file("monthly.txt"), "1996 03 1996.206   75.9  10.1     8  \n");
  EXPECT_EQ(read_file("daily.csv")
                .rfind("date,number,sd,se,observers,north,south,reference\r\n"
                       "1996-03-01,105.654,9.792,5.654,3,,,100.000\r\n"
                       "1996-03-02,52.827,4.896,2.827,3,,,50.000\r\n",
                       0),
            0u);
  // The terminal report holds the month and the observers' k's.
  EXPECT_NE(outcome.out.find("1996-03      75.9   10.1     3          3             8"),
            std::string::npos)
      << outcome.out;
  EXPECT_NE(outcome.out.find("CC        3   0.585   0.092       3         0  Cy"),
            std::string::npos)
      << outcome.out;
  EXPECT_NE(outcome.out.find("\nNo point was left out of the days' numbers (none further than 3 "
                             "robust standard deviations from the day's median)\n"),
            std::string::npos)
      << outcome.out;
}

TEST_F(Network, TheJsonHoldsTheObserversDaysAndMonths) {
  const Outcome outcome =
      run("network --json --min-days 1 --reference SN.csv" + std::string(FILES));
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  for (const char* expected : {
           "\"method\": \"geometric\"",
           "{\"id\": \"AA\", \"name\": \"Ann\", \"days\": 3, \"k_days\": 3, \"counted\": true, "
           "\"not_counted\": null, "
           "\"k\": 2, \"k_se\": 0, \"left_out\": 0,",
           "\"drift_from\": null, \"k_after\": null, \"k_after_se\": null, \"k_after_days\": null}",
           "{\"date\": \"1996-03-04\", \"number\": null, \"sd\": null, \"se\": null, "
           "\"observers\": 0,",
           "{\"month\": \"1996-03\", \"number\": 75.9068",
           "\"left_out\": []",
       }) {
    EXPECT_NE(outcome.out.find(expected), std::string::npos) << expected << "\n" << outcome.out;
  }
}

// Each method's entry counts its days under the name summary's entries use.
TEST_F(Network, EveryMethodsEntryNamesItsDaysAsSummaryDoes) {
  const Outcome outcome =
      run("network --json --k-method all --min-days 1 --reference SN.csv" + std::string(FILES));
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_NE(outcome.out.find("\"k_methods\": [{\"method\": \"geometric\", \"k\": 2, \"k_se\": 0, "
                             "\"k_days\": 3}, {\"method\": \"mean\", \"k\": 2, \"k_se\": 0, "
                             "\"k_days\": 3}, {\"method\": \"ratio\", \"k\": 2, \"k_se\": 0, "
                             "\"k_days\": 3}]"),
            std::string::npos)
      << outcome.out;
}

TEST_F(Network, RefusesWhatItCannotWorkWith) {
  const struct {
    std::string arguments;
    int status;
    std::string message;  // the first line on standard error
  } cases[] = {
      {"--clip 0", 2, "--clip takes a number above 0, not \"0\""},
      {"--clip -1", 2, "--clip takes a number above 0, not \"-1\""},
      {"--min-days 2.5", 2, "--min-days takes a whole number above 0, not \"2.5\""},
      {"--k-method median", 2, "--k-method takes geometric, mean, ratio or all, not \"median\""},
      {"--weights some", 2, "--weights takes equal or inverse, not \"some\""},
      {"--pilot AA --reference SN.csv", 2, "--pilot and --reference exclude each other"},
      {"--pilot ZZ --min-days 1", 1, "the pilot ZZ is not in the files"},
      {"--pilot DD --min-days 1 DD.RAW", 1,
       "AA has no k against the pilot DD: they share no day for k"},
      {"", 1,
       "no observer keeps 100 days or more for k (--min-days): as those under it are left out, "
       "the others' days for k shrink, and none has 100 left"},
      {"--min-days 4 --reference SN.csv", 1, "no observer has 4 days or more for k (--min-days)"},
      {"--min-days 1 --reference OLD.csv", 1, "the reference shares no day with the reports"},
      {"--min-days 1 --csv AA.RAW", 1, "cannot write AA.RAW: "},
      {"--min-days 1 --daily SN.csv --reference SN.csv", 1, "cannot write SN.csv: "},
  };
  write_file("DD.RAW", network_report("DD", "Dee", MARCH, {{20, 30}}));
  write_file("OLD.csv", "1990;01;01;1990.001;  100; 5.0;  20;1\n");
  for (const auto& c : cases) {
    const Outcome outcome = run("network " + c.arguments + FILES);
    EXPECT_EQ(outcome.status, c.status) << c.arguments << ": " << outcome.err;
    EXPECT_EQ(outcome.err.rfind("spotentry: " + c.message, 0), 0u)
        << c.arguments << ": " << outcome.err;
    if (c.status == 2) {
      EXPECT_NE(outcome.err.find("Try 'spotentry network --help'"), std::string::npos);
    }
  }
  EXPECT_EQ(run("network --min-days 1 DD.RAW").err,
            "spotentry: no two observers share a day: with no reference or pilot there is no "
            "one to compare with\n");
  EXPECT_NE(run("network --pilot DD --min-days 1 DD.RAW" + std::string(FILES))
                .err.find("spotentry: no observer shares a day with the pilot DD\n"),
            std::string::npos);
  EXPECT_EQ(read_file("AA.RAW"), network_report("AA", "Ann", MARCH, {{1, 50}, {2, 25}, {3, 40}}));
  EXPECT_EQ(run("network").status, 2);
  EXPECT_EQ(run("network --help").out.rfind("usage: spotentry network", 0), 0u);
}

// Against the pilot AA: BB shares two days with it, under --min-days 3; DD shares none, so no k
// can be had for it at all, which is not the same as too few days.
TEST_F(Network, AnObserverLeftOutIsSaidWhy) {
  write_file("DD.RAW", network_report("DD", "Dee", MARCH, {{20, 30}}));
  const std::string command = "network --pilot AA --min-days 3 DD.RAW" + std::string(FILES);
  const Outcome text = run(command);
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_NE(text.out.find("Left out of the network number, under 3 days for k (--min-days): BB "
                          "(2)\n"
                          "Left out of the network number, no k could be had: DD (they share no "
                          "day for k)\n"),
            std::string::npos)
      << text.out;
  const Outcome json = run(command.substr(0, 8) + "--json " + command.substr(8));
  ASSERT_EQ(json.status, 0) << json.err;
  for (const char* expected : {"\"id\": \"AA\", \"name\": \"Ann\", \"days\": 3, \"k_days\": 3, "
                               "\"counted\": true, \"not_counted\": null,",
                               "\"id\": \"BB\", \"name\": \"Bob\", \"days\": 2, \"k_days\": 2, "
                               "\"counted\": false, \"not_counted\": \"min_days\",",
                               "\"id\": \"DD\", \"name\": \"Dee\", \"days\": 1, \"k_days\": 0, "
                               "\"counted\": false, \"not_counted\": \"no_k\","}) {
    EXPECT_NE(json.out.find(expected), std::string::npos) << expected << "\n" << json.out;
  }
}

// ZZ keyed W = 0 on each day it observed, days the others observed too: it shares them, but
// there is no ratio to take k from, and that is the reason given. As the pilot, its W of 0 is
// what the others would be set against.
TEST_F(Network, AnObserverWhoseWIsAlwaysZeroIsToldWhyItHasNoK) {
  write_file("ZZ.RAW", network_report("ZZ", "Zed", MARCH, {{1, 0}, {2, 0}, {3, 0}}));
  const struct {
    std::string arguments;
    std::string said;  // on standard error
    std::string line;  // in the report
  } cases[] = {
      {"--pilot AA", "spotentry: ZZ has no k against the pilot AA: its W is 0 on every day for k\n",
       "no k could be had: ZZ (its W is 0 on every day for k)\n"},
      {"", "", "no k could be had: ZZ (its W is 0 on every day for k)\n"},
      {"--reference SN.csv", "", "no k could be had: ZZ (its W is 0 on every day for k)\n"},
  };
  for (const auto& c : cases) {
    const Outcome outcome = run("network --min-days 1 " + c.arguments + " ZZ.RAW" + FILES);
    ASSERT_EQ(outcome.status, 0) << c.arguments << ": " << outcome.err;
    EXPECT_EQ(outcome.err, c.said) << c.arguments;
    EXPECT_NE(outcome.out.find("Left out of the network number, " + c.line), std::string::npos)
        << c.arguments << ": " << outcome.out;
  }
  const Outcome pilot = run("network --min-days 1 --pilot ZZ ZZ.RAW" + std::string(FILES));
  EXPECT_EQ(pilot.status, 1);
  EXPECT_NE(pilot.err.find("spotentry: AA has no k against the pilot ZZ: the pilot's W is 0 on "
                           "every day they share\n"),
            std::string::npos)
      << pilot.err;
  EXPECT_NE(pilot.err.find("spotentry: no observer has a k against the pilot ZZ: its W is 0 on "
                           "every day it shares with them\n"),
            std::string::npos)
      << pilot.err;
}

TEST_F(Network, AnIdWithTwoNamesIsSaidAndKeepsTheFirst) {
  write_file("AA2.RAW", network_report("AA", "Anne", {1996, 4}, {{1, 30}}));
  const Outcome outcome =
      run("network --json --min-days 1 --reference SN.csv AA2.RAW" + std::string(FILES));
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_NE(
      outcome.err.find("the I.D. AA is also named \"Ann\"; the first name, \"Anne\", is kept"),
      std::string::npos)
      << outcome.err;
  EXPECT_NE(outcome.out.find("{\"id\": \"AA\", \"name\": \"Anne\""), std::string::npos);
}

TEST_F(Network, ALongNameIsCutToItsColumn) {
  write_file("BB.RAW", network_report("BB", "Bob <b>Baker</b> & Co", MARCH, {{1, 100}, {2, 50}}));
  const Outcome outcome = run("network --min-days 1 --reference SN.csv" + std::string(FILES));
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_NE(outcome.out.find("  Bob <b>Baker</b> & C "), std::string::npos) << outcome.out;
}

// What the daily and monthly files hold reads back through the reader of the world centre's
// files, as the numbers to the precision written: whole numbers for the days, tenths for the
// month; the days without an observer are missing.
TEST_F(Network, TheDailyAndMonthlyFilesReadBackAsReferenceFiles) {
  const Outcome outcome =
      run("network --json --min-days 1 --reference SN.csv --daily daily.txt "
          "--monthly monthly.txt" +
          std::string(FILES));
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  const auto read = [](const std::string& name) {
    const auto file = file_holding(read_file(name));
    return analysis::ReferenceSeries::read(name, file.get());
  };
  const analysis::ReferenceSeries daily = read("daily.txt");
  EXPECT_EQ(daily.form(), analysis::ReferenceForm::DailyTotal);
  const double written[] = {106, 53, 69};  // 105.65, 52.83, 69.24
  for (int day = 1; day <= 31; ++day) {
    if (day <= 3) {
      EXPECT_EQ(daily.number(MARCH, day), written[day - 1]) << day;
    } else {
      EXPECT_FALSE(daily.number(MARCH, day)) << day;
    }
  }
  const analysis::ReferenceSeries monthly = read("monthly.txt");
  EXPECT_EQ(monthly.form(), analysis::ReferenceForm::MonthlyTotal);
  EXPECT_EQ(monthly.month_number(MARCH), 75.9);
  // The JSON's unrounded month, rounded to a tenth, is what the file gives.
  EXPECT_NE(outcome.out.find("{\"month\": \"1996-03\", \"number\": 75.9068"), std::string::npos);
}

// The picture, rendered by a real SVG renderer: the network's line, its band and the reference
// in their colours, on a white ground.
TEST_F(Network, TheSvgRendersWithItsLineBandAndReference) {
  ASSERT_EQ(std::system("command -v rsvg-convert >/dev/null"), 0)
      << "rsvg-convert is missing: scripts/ensure-deps.sh test installs it";
  const Outcome outcome =
      run("network --min-days 1 --reference SN.csv --svg net.svg" + std::string(FILES));
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  ASSERT_EQ(std::system("rsvg-convert net.svg -o net.png 2>render.txt"), 0)
      << read_file("render.txt");
  const std::optional<PngImage> image = read_png("net.png");
  ASSERT_TRUE(image.has_value());
  EXPECT_EQ(image->width, 1100u);
  EXPECT_GE(image->count(0x1f4e8c, 8), 200u);   // the network's line and the k's
  EXPECT_GE(image->count(0xa9c4e8, 30), 500u);  // the band
  EXPECT_GE(image->count(0xe67e22, 8), 50u);    // the reference
  EXPECT_GE(image->count(0xffffff, 0), image->width * image->height / 2);
}

}  // namespace
}  // namespace spotentry::testing
