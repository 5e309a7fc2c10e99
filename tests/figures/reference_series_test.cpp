// The public reference files in each of their forms (semicolon and text; daily total, daily
// hemispheric, monthly), the form told by the first data line, and the line numbers of the lines
// that do not parse.
#include "figures/reference_series.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/file_holding.h"

namespace spotentry::analysis {
namespace {

// Reads the text as a reference file named SN.csv.
ReferenceSeries read_text(const std::string& text) {
  // The handle lives until this function returns, so the series handed back is looked up after the
  // file has been let go. The name is passed separately from the handle, and it is what the
  // expected messages begin with, as in "SN.csv:2:".
  const auto file = testing::file_holding(text);
  EXPECT_NE(file, nullptr);
  return ReferenceSeries::read("SN.csv", file.get());
}

// The text mixes what one file may hold: both kinds of line end, blanks padding the fields, an
// empty line between two days and a last line without an end. The number looked up is the fifth
// field, right after the decimal year.
TEST(ReferenceSeries, ReadsTheNumbersOfTheDays) {
  const ReferenceSeries series = read_text(
      "1996;01;01;1996.001;   11;  2.1;   17;1\r\n"
      "1996;01;02;1996.004;   -1; -1.0;    0;1\r\n"
      "\r\n"
      "1996;01;03;1996.007; 12.5;  1.0;   20;0\n"
      "1996;02;29;1996.163;    0;  0.0;   21;1");  // a leap day, no line end at the end
  const MonthKey january{1996, 1};
  EXPECT_EQ(series.number(january, 1), 11.0);
  EXPECT_EQ(series.number(january, 2), std::nullopt);  // -1: missing
  EXPECT_EQ(series.number(january, 3), 12.5);
  EXPECT_EQ(series.number(january, 4), std::nullopt);  // not in the file
  // A day of 0 spots is a value and must stay apart from a missing day, which gives nullopt.
  EXPECT_EQ(series.number({1996, 2}, 29), 0.0);
}

// EXPECT_EQ compares doubles exactly, so the parser must arrive at the very double the compiler
// makes of the same literal. One that built up the fraction with rounded steps could miss by the
// last bit and fail here.
TEST(ReferenceSeries, ReadsDecimalsToTheNearestDouble) {
  const struct {
    const char* number;
    double value;
  } cases[] = {{"96.7", 96.7},
               {"0.05", 0.05},
               {"007", 7.0},
               {"12.", 12.0},
               {".5", 0.5},
               {"-1.0", -1.0},
               {"123456.789012", 123456.789012}};
  for (const auto& c : cases) {
    // The case goes into the fifth field of an otherwise good line, and a fresh series is read
    // each time, so the same date does not count as repeated.
    const ReferenceSeries series =
        read_text(std::string("1996;01;01;1996.001;") + c.number + ";1.0;17;1\n");
    if (c.value < 0) {
      EXPECT_EQ(series.number({1996, 1}, 1), std::nullopt) << c.number;  // -1 marks a missing day
    } else {
      EXPECT_EQ(series.number({1996, 1}, 1), c.value) << c.number;
    }
  }
}

TEST(ReferenceSeries, NamesTheLineThatDoesNotParse) {
  const std::string good = "1996;11;01;1996.836;   20;  2.0;   18;1\n";
  const struct {
    std::string bad_line;
    std::string message;
  } cases[] = {
      {"1996;11;02;1996.839;   20",
       "SN.csv:2: expected 8 fields separated by ';' (year;month;day;decimal year;number;sd;"
       "observations;definitive), found 5"},
      {"1996,11,02,1996.839,20,2.0,18,1",
       "SN.csv:2: expected 8 fields separated by ';' (year;month;day;decimal year;number;sd;"
       "observations;definitive), found 1"},
      {"19x6;11;02;1996.839;20;2.0;18;1", "SN.csv:2: the year \"19x6\" is not a year"},
      {"1996;13;02;1996.839;20;2.0;18;1",
       "SN.csv:2: the month \"13\" is not a number from 1 to 12"},
      {"1996;11;31;1996.918;20;2.0;18;1", "SN.csv:2: the day \"31\" is not a day of 1996-11"},
      {"1996;11;02;;20;2.0;18;1", "SN.csv:2: the decimal year \"\" is not a number"},
      {"1996;11;02;1996.839;abc;2.0;18;1",
       "SN.csv:2: the sunspot number \"abc\" is neither a number of 0 or more nor -1"},
      {"1996;11;02;1996.839;-5;2.0;18;1",
       "SN.csv:2: the sunspot number \"-5\" is neither a number of 0 or more nor -1"},
      {"1996;11;02;1996.839;20;x;18;1", "SN.csv:2: the standard deviation \"x\" is not a number"},
      {"1996;11;02;1996.8.39;20;2.0;18;1",
       "SN.csv:2: the decimal year \"1996.8.39\" is not a number"},
      {"1996;11;02;1996.839;.;2.0;18;1",
       "SN.csv:2: the sunspot number \".\" is neither a number of 0 or more nor -1"},
      {"1996;11;02;1996.839;nan;2.0;18;1",
       "SN.csv:2: the sunspot number \"nan\" is neither a number of 0 or more nor -1"},
      {"1996;11;02;1996.839;20;--1;18;1",
       "SN.csv:2: the standard deviation \"--1\" is not a number"},
      {"1996;11;02;1996.839;20;2.0;1.5;1",
       "SN.csv:2: the number of observations \"1.5\" is not a whole number"},
      {"1996;11;02;1996.839;20;2.0;18;2", "SN.csv:2: the definitive flag \"2\" is neither 0 nor 1"},
      {"1996;11;1;1996.836;20;2.0;18;1", "SN.csv:2: the day is also on line 1"},
  };
  for (const auto& c : cases) {
    try {
      read_text(good + c.bad_line + "\n" + good);
      // Reached only when the read returned without throwing. An exception of another type is not
      // caught below and fails the test as well.
      ADD_FAILURE() << "no error for " << c.bad_line;
    } catch (const ReferenceError& e) {
      EXPECT_EQ(std::string(e.what()), c.message) << c.bad_line;
    }
  }
}

// What a lookup of one day (day 0: the month's number) should give; -1 stands for nothing.
struct Expected {
  MonthKey month;
  int day;
  // For day 0 only total is compared; north and south are then fillers.
  double total, north, south;
};

// One reference file and what is to be read from it. The name becomes the end of the test's name,
// so it must be unique among the cases and hold no blanks or punctuation.
struct FormCase {
  const char* name;
  std::string text;
  ReferenceForm form;
  std::vector<Expected> expected;
};

std::optional<double> given(double value) {
  if (value < 0) return std::nullopt;
  return value;
}

class ReferenceFormTest : public ::testing::TestWithParam<FormCase> {};

// Lookups that a form cannot answer are checked too: a daily total file gives no northern or
// southern number, and a monthly file gives nothing for a single day.
TEST_P(ReferenceFormTest, TellsTheFormAndReadsEveryValue) {
  const FormCase& c = GetParam();
  const ReferenceSeries series = read_text(c.text);
  EXPECT_EQ(series.form(), c.form);
  for (const Expected& e : c.expected) {
    const std::string where = month_code(e.month) + "-" + std::to_string(e.day);
    // Day 0 is a convention of these tables, so it goes to month_number and is kept from the
    // lookups by day.
    if (e.day == 0) {
      EXPECT_EQ(series.month_number(e.month), given(e.total)) << where;
      continue;
    }
    EXPECT_EQ(series.number(e.month, e.day), given(e.total)) << where;
    EXPECT_EQ(series.north(e.month, e.day), given(e.north)) << where;
    EXPECT_EQ(series.south(e.month, e.day), given(e.south)) << where;
  }
}

const MonthKey MAY{2024, 5};
const MonthKey JUNE{2024, 6};

// The decimal year is the fourth field of a daily line and the third of a monthly one. In the
// first case the month's number is (150 + 97) / 2 = 123.5: the missing day 2 is left out of both
// the sum and the count, as dividing by 3 would give about 82.3. A monthly file gives its number
// as written, 171.7. In the hemispheric text, day 2 has a total of 40 while both its halves are
// missing, so the three values are judged separately.
INSTANTIATE_TEST_SUITE_P(
    Forms, ReferenceFormTest,
    ::testing::Values(
        FormCase{"DailyTotalText",
                 "Daily total sunspot number, version 2\n"
                 "# year month day decimal-year number sd observations marker\n"
                 "2024 05 01 2024.332  150  10.1   30\n"     // definitive: blank marker
                 "2024 05 02 2024.335   -1  -1.0    0\n"     // missing
                 "2024 05 03 2024.337   97   8.2   25 *\n",  // provisional
                 ReferenceForm::DailyTotal,
                 {{MAY, 1, 150, -1, -1},
                  {MAY, 2, -1, -1, -1},
                  {MAY, 3, 97, -1, -1},
                  {MAY, 4, -1, -1, -1},
                  {MAY, 0, 123.5, -1, -1}}},  // the month's number: the mean of its days
        FormCase{"DailyTotalSemicolonWithItsHeaderRow",
                 "year;month;day;decimal year;number;sd;observations;definitive\n"
                 "2024;05;01;2024.332; 150; 10.1;  30;1\n"
                 "2024;05;02;2024.335;  12.5;  1.0;  20;0\n",
                 ReferenceForm::DailyTotal,
                 {{MAY, 1, 150, -1, -1}, {MAY, 2, 12.5, -1, -1}}},
        FormCase{"DailyTotalWithDecimalsOnItsFirstLine",
                 "2024;05;01;2024.332;12.5;1.0;20;1\n",
                 ReferenceForm::DailyTotal,
                 {{MAY, 1, 12.5, -1, -1}}},
        FormCase{"DailyHemisphericText",
                 "2024 05 01 2024.332  150   90   60  10.1   7.2   6.3   30   25   25\n"
                 "2024 05 02 2024.335   40   -1   -1   4.0  -1.0  -1.0   12    0    0 *\n"
                 "2024 05 03 2024.337   -1   -1   -1  -1.0  -1.0  -1.0    0    0    0 *\n",
                 ReferenceForm::DailyHemispheric,
                 {{MAY, 1, 150, 90, 60}, {MAY, 2, 40, -1, -1}, {MAY, 3, -1, -1, -1}}},
        FormCase{"DailyHemisphericSemicolon",
                 "2024;05;01;2024.332; 150;  90;  60; 10.1;  7.2;  6.3;  30;  25;  25;0\n",
                 ReferenceForm::DailyHemispheric,
                 {{MAY, 1, 150, 90, 60}}},
        FormCase{"MonthlyTotalText",
                 "2024 05 2024.371  171.7  25.1  1102\n"
                 "2024 06 2024.453  -1.0   -1.0     0 *\n",
                 ReferenceForm::MonthlyTotal,
                 {{MAY, 0, 171.7, -1, -1}, {JUNE, 0, -1, -1, -1}, {MAY, 1, -1, -1, -1}}},
        FormCase{"MonthlySemicolon",
                 "2024;05;2024.371; 171.7; 25.1; 1102;1\n",
                 ReferenceForm::MonthlyTotal,
                 {{MAY, 0, 171.7, -1, -1}}}),
    [](const ::testing::TestParamInfo<FormCase>& info) { return std::string(info.param.name); });

TEST(ReferenceSeries, RefusesAFileWhoseFormCannotBeTold) {
  const std::string hint =
      ": a daily file gives year, month, day, decimal year and the number (or total, north, "
      "south), a monthly file year, month, decimal year and the number";
  const struct {
    std::string text;
    std::string message;
  } cases[] = {
      {"header\n2024 05 01 02 2024.332 150 10.1 30\n",
       "SN.csv:2: cannot tell the form of the reference file from its first data line \"2024 05 "
       "01 02 2024.332 150 10.1 30\"" +
           hint},
      {"2024 05 01 2024.332 150 90 10.1 7.2 30 25\n",  // two numbers after the decimal year
       "SN.csv:1: cannot tell the form of the reference file from its first data line \"2024 05 "
       "01 2024.332 150 90 10.1 7.2 30 25\"" +
           hint},
      {"2024;05;01;2024;150;10.1;30;1\n",  // no decimal year
       "SN.csv:1: cannot tell the form of the reference file from its first data line "
       "\"2024;05;01;2024;150;10.1;30;1\"" +
           hint},
      {"Year Month Day\n# nothing more\n",
       "SN.csv: holds no data line (its first line is \"Year Month Day\")"},
      {"\n\n", "SN.csv: holds no data line (it is empty)"},
      // Once the data began, a line like a header is refused, not passed over.
      {"# the daily file\n2024 05 01 2024.332  150  10.1   30\nyear month\n",
       "SN.csv:3: expected 8 or 7 fields separated by blanks (year month day decimal-year number "
       "sd observations [marker]), found 2"},
      {"2024 05 01 2024.332  150  10.1   30\n2024 05 02 2024.335  150  10.1   30 +\n",
       "SN.csv:2: the provisional marker \"+\" is neither * nor blank"},
      {"2024 05 01 2024.332  150   90   60  10.1   7.2   6.3   30   25   25\n"
       "2024 05 02 2024.335  150   -5   60  10.1   7.2   6.3   30   25   25\n",
       "SN.csv:2: the northern number \"-5\" is neither a number of 0 or more nor -1"},
      {"2024 05 2024.371  171.7  25.1  1102\n2024 06 2024.453  1.0  1.0  1.5\n",
       "SN.csv:2: the number of observations \"1.5\" is not a whole number"},
      {"2024 05 2024.371 171.7 25.1 1102\n2024 04 2024.290 1 1 1\n2024 05 2024.371 2 2 2\n",
       "SN.csv:3: the month is also on line 1"},
  };
  for (const auto& c : cases) {
    try {
      // The text is read as it stands, with no good line put around it, so the line numbers in the
      // messages count from its own first line.
      read_text(c.text);
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const ReferenceError& e) {
      EXPECT_EQ(std::string(e.what()), c.message) << c.text;
    }
  }
}

TEST(ReferenceSeries, ADayRepeatedOutOfDateOrderIsRefusedAtItsLine) {
  try {
    read_text(
        "2024;05;03;2024.337;1;1.0;1;1\n2024;05;01;2024.332;1;1.0;1;1\n"
        "2024;05;02;2024.335;1;1.0;1;1\n2024;05;01;2024.332;1;1.0;1;1\n");
    ADD_FAILURE() << "no error";
  } catch (const ReferenceError& e) {
    EXPECT_EQ(std::string(e.what()), "SN.csv:4: the day is also on line 2");
  }
  // Dates that run backwards without a repeat are accepted. Each lookup goes by date and not by
  // position, so day 1 gives the 1.0 of the second line.
  const ReferenceSeries series =
      read_text("2024;05;03;2024.337;3;1.0;1;1\n2024;05;01;2024.332;1;1.0;1;1\n");
  EXPECT_EQ(series.number(MAY, 1), 1.0);
  EXPECT_EQ(series.number(MAY, 3), 3.0);
}

}  // namespace
}  // namespace spotentry::analysis
