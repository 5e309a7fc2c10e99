// The terminal charts: bar lengths to the eighth of a cell in UTF-8 and to whole cells in ASCII,
// the mean marked, and every line within 80 columns.
#include "outputs/text_chart.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace spotentry::analysis {
namespace {

// The chart's lines, each split into its characters (one column each).
std::vector<std::vector<std::string>> grid_of(const std::string& chart) {
  std::vector<std::vector<std::string>> grid(1);
  for (std::size_t i = 0; i < chart.size();) {
    if (chart[i] == '\n') {
      grid.emplace_back();
      ++i;
      continue;
    }
    const auto lead = static_cast<unsigned char>(chart[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    grid.back().push_back(chart.substr(i, length));
    i += length;
  }
  grid.pop_back();  // after the last line end
  return grid;
}

std::string cell(const std::vector<std::vector<std::string>>& grid, std::size_t row,
                 std::size_t column) {
  return column < grid.at(row).size() ? grid[row][column] : " ";
}

// Five days with the values 10, none, 0, 5 and 2.5; the scale runs to 10, one row a step.
ChartSeries five_days() {
  ChartSeries series;
  series.title = "JANUARY 1996, JD";
  series.x_title = "Day of the month";
  series.x_labels = {"1", "2", "3", "4", "5"};
  series.values = {10.0, std::nullopt, 0.0, 5.0, 2.5};
  series.mean = 4.375;
  return series;
}

// Lines 1 to 10 are the rows from the top; bars stand in columns 8, 10, 12, 14, 16.
TEST(DailyTextChart, DrawsBarsToTheEighthAndMarksTheMean) {
  const struct {
    bool utf8;
    std::vector<std::string> last_bar;  // day 5 (2.5) from the bottom row up
    std::string mean_line;              // the row of the mean (the fifth from the bottom)
  } cases[] = {
      {true, {"█", "█", "▄", " "}, "     5┤─█─────█── mean 4.4"},
      {false, {"#", "#", "#", " "}, "     5+-#-----#-- mean 4.4"},
  };
  for (const auto& c : cases) {
    const auto grid = grid_of(daily_text_chart(five_days(), c.utf8));
    ASSERT_EQ(grid.size(), 14u) << c.utf8;  // title, 10 rows, axis, labels, legend
    EXPECT_EQ(grid[0].size(), 16u);
    const std::string full = c.utf8 ? "█" : "#";
    for (int row = 1; row <= 10; ++row) {
      EXPECT_EQ(cell(grid, row, 8), full) << "day 1, row " << row;
      EXPECT_NE(cell(grid, row, 12), full) << "day 3 (spotless), row " << row;
      EXPECT_EQ(cell(grid, row, 14) == full, row >= 6) << "day 4, row " << row;
    }
    for (int up = 0; up < 4; ++up) EXPECT_EQ(cell(grid, 10 - up, 16), c.last_bar[up]) << up;
    std::string mean_row;
    for (const auto& glyph : grid[6]) mean_row += glyph;
    EXPECT_EQ(mean_row, c.mean_line);
    std::string labels;
    for (const auto& glyph : grid[12]) labels += glyph;
    EXPECT_EQ(labels, "        1       5");
  }
}

// Day 3 is spotless and day 2 not observed: the axis shows a 0 under the one and a dot under
// the other, and the legend says which is which. The reference stands beside each bar.
TEST(DailyTextChart, TellsSpotlessFromNotObservedAndDrawsTheReference) {
  ChartSeries series = five_days();
  series.reference = {5.0, 10.0, std::nullopt, 0.0, 7.5};
  const struct {
    bool utf8;
    std::string axis, reference, legend;
  } cases[] = {
      {true, "     0└─█─·─0─█─█", "○", "      0 spotless day (R = 0)  · not observed  ○ reference"},
      {false, "     0+-#-.-0-#-#", "o",
       "      0 spotless day (R = 0)  . not observed  o reference"},
  };
  for (const auto& c : cases) {
    const auto grid = grid_of(daily_text_chart(series, c.utf8));
    ASSERT_EQ(grid.size(), 14u) << c.utf8;
    std::string axis;
    for (const auto& glyph : grid[11]) axis += glyph;
    const std::string rule = c.utf8 ? "─" : "-";
    std::string expected_axis = "     0" + std::string(c.utf8 ? "└" : "+");
    for (const char* mark : {"", "·", "0", "", ""}) {
      const std::string shown = std::string(mark) == "·" && !c.utf8 ? "." : mark;
      expected_axis += rule + (shown.empty() ? rule : shown);
    }
    EXPECT_EQ(axis, expected_axis) << c.utf8;
    // Rows from the top: 5 is on the fifth row from the bottom, 10 on the top row, 7.5 on the
    // eighth; the mark is in the column before the day's bar.
    EXPECT_EQ(cell(grid, 6, 7), c.reference);
    EXPECT_EQ(cell(grid, 1, 9), c.reference);
    EXPECT_EQ(cell(grid, 3, 15), c.reference);
    for (std::size_t row = 1; row <= 10; ++row) {
      EXPECT_NE(cell(grid, row, 11), c.reference) << "no reference for day 3, row " << row;
      EXPECT_NE(cell(grid, row, 13), c.reference) << "a reference of 0 stays off, row " << row;
    }
    std::string legend;
    for (const auto& glyph : grid[13]) legend += glyph;
    EXPECT_EQ(legend, c.legend);
  }
}

TEST(DailyTextChart, AWholeMonthOfLargeNumbersFitsEightyColumns) {
  ChartSeries series = five_days();
  series.x_labels.clear();
  series.values.clear();
  for (int day = 1; day <= 31; ++day) {
    series.x_labels.push_back(std::to_string(day));
    series.values.push_back(day * 37.5);
  }
  series.mean = 600;
  for (const bool utf8 : {true, false}) {
    const auto grid = grid_of(daily_text_chart(series, utf8));
    for (std::size_t row = 0; row < grid.size(); ++row) {
      EXPECT_LE(grid[row].size(), 80u) << "row " << row << " utf8 " << utf8;
    }
    EXPECT_EQ(cell(grid, 1, 0) + cell(grid, 1, 1) + cell(grid, 1, 2) + cell(grid, 1, 3) +
                  cell(grid, 1, 4) + cell(grid, 1, 5),
              "  1200");  // 31 x 37.5 = 1162.5 on a scale to 1200
  }
}

// Three months: 40, 20 and one without R, on 63 cells to 40; the mean 30 at cell 47.
TEST(MonthlyTextChart, DrawsOneBarPerMonthAndMarksTheMeanDownTheRows) {
  ChartSeries series;
  series.title = "Monthly mean R";
  series.x_labels = {"1996-01", "1996-02", "1996-03"};
  series.values = {40.0, 20.0, std::nullopt};
  series.mean = 30;
  const auto grid = grid_of(monthly_text_chart(series, true));
  ASSERT_GE(grid.size(), 7u);
  const std::size_t first = 9;  // label, blank, axis
  for (std::size_t row = 1; row <= 3; ++row) EXPECT_LE(grid[row].size(), 80u);
  EXPECT_EQ(cell(grid, 1, first + 62), "█");
  EXPECT_EQ(cell(grid, 2, first + 30), "█");
  EXPECT_EQ(cell(grid, 2, first + 31), "▌");  // 31.5 cells
  EXPECT_EQ(cell(grid, 2, first + 46), "┊");
  EXPECT_EQ(cell(grid, 3, first + 46), "┊");
  EXPECT_EQ(cell(grid, 3, first), "·");  // no R that month
  EXPECT_EQ(cell(grid, 4, first + 46), "┴");
  std::string last;
  for (const auto& glyph : grid[3]) last += glyph;
  EXPECT_EQ(last.substr(last.size() - 8), "       -");
  std::string first_row;
  for (const auto& glyph : grid[1]) first_row += glyph;
  EXPECT_EQ(first_row.rfind("1996-01 │", 0), 0u);
  EXPECT_EQ(first_row.substr(first_row.size() - 8), "    40.0");
  std::string legend;
  for (const auto& glyph : grid[6]) legend += glyph;
  EXPECT_EQ(legend, "         ┊ mean 30.0  · no R");
}

// The reference and the 13-month smoothed mean are marks in each month's row, at their values.
TEST(MonthlyTextChart, MarksTheReferenceAndTheSmoothedMean) {
  ChartSeries series;
  series.x_labels = {"1996-01", "1996-02"};
  series.values = {40.0, 20.0};
  series.reference = {20.0, std::nullopt};
  series.smoothed = {std::nullopt, 30.0};
  series.mean = 30;
  series.k = KEstimate{KMethod::Ratio, 0.5, std::nullopt, std::nullopt, 1};
  const auto grid = grid_of(monthly_text_chart(series, false));
  const std::size_t first = 9;                // 63 cells to 40
  EXPECT_EQ(cell(grid, 1, first + 31), "o");  // 20 of 40: 31.5 cells, rounded to the 32nd
  EXPECT_EQ(cell(grid, 2, first + 46), "*");  // 30 of 40
  for (std::size_t column = first; column < first + 63; ++column) {
    EXPECT_NE(cell(grid, 2, column), "o") << column;
    EXPECT_NE(cell(grid, 1, column), "*") << column;
  }
  std::string legend;
  for (const auto& glyph : grid.back()) legend += glyph;
  EXPECT_EQ(legend, "         : mean 30.0  o reference  * 13-month smoothed  k 0.500 (ratio)");
}

TEST(ChartScale, EndsOnARoundNumberAboveTheHighestValue) {
  const struct {
    double highest, top, step;
  } cases[] = {{122, 140, 20}, {41.7, 45, 5}, {0, 10, 2},  {3, 3, 0.5},
               {51, 60, 10},   {10, 10, 1},   {49, 50, 5}, {1162.5, 1200, 200}};
  for (const auto& c : cases) {
    const ChartScale scale = chart_scale(c.highest);
    EXPECT_DOUBLE_EQ(scale.top, c.top) << c.highest;
    EXPECT_DOUBLE_EQ(scale.step, c.step) << c.highest;
  }
}

}  // namespace
}  // namespace spotentry::analysis

namespace spotentry::analysis {
namespace {

// A label of an observer without an identifier can be a long name in PC characters, which are
// more than one byte in UTF-8: it is cut by columns, whole characters only.
TEST(MonthlyTextChart, ALongLabelIsCutToFitTheRow) {
  ChartSeries series;
  series.x_labels = {"1996-01 Jürgen Müller-Lüdenscheidt Observatory", "1996-02 JD"};
  series.values = {900.0, 12.5};
  series.mean = 456.25;
  for (const bool utf8 : {true, false}) {
    const auto grid = grid_of(monthly_text_chart(series, utf8));
    for (std::size_t row = 0; row < grid.size(); ++row) {
      EXPECT_LE(grid[row].size(), 80u) << "row " << row;
    }
    std::string label;
    for (std::size_t column = 0; column < 25; ++column) label += cell(grid, 1, column);
    EXPECT_EQ(label, "1996-01 Jürgen Müller-Lü ");
    EXPECT_EQ(cell(grid, 2, 24), " ");  // the short label is filled to the same width
    EXPECT_EQ(cell(grid, 2, 25), utf8 ? "│" : "|");
  }
}

}  // namespace
}  // namespace spotentry::analysis
