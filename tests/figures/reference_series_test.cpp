// The daily total sunspot number in its public semicolon-separated form, and the line numbers of
// the lines that do not parse.
#include "figures/reference_series.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/file_holding.h"

namespace spotentry::analysis {
namespace {

// Reads the text as a reference file named SN.csv.
ReferenceSeries read_text(const std::string& text) {
  const auto file = testing::file_holding(text);
  EXPECT_NE(file, nullptr);
  return ReferenceSeries::read("SN.csv", file.get());
}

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
  EXPECT_EQ(series.number({1996, 2}, 29), 0.0);
}

TEST(ReferenceSeries, ReadsDecimalsToTheNearestDouble) {
  const struct {
    const char* number;
    double value;
  } cases[] = {{"96.7", 96.7},       {"0.05", 0.05},  {"007", 7.0},  {"12.", 12.0},
               {".5", 0.5},          {"-1.0", -1.0},
               {"123456.789012", 123456.789012}};
  for (const auto& c : cases) {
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
      ADD_FAILURE() << "no error for " << c.bad_line;
    } catch (const ReferenceError& e) {
      EXPECT_EQ(std::string(e.what()), c.message) << c.bad_line;
    }
  }
}

}  // namespace
}  // namespace spotentry::analysis
