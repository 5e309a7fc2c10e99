// One whole month keyed in from an empty folder: the questionnaire, the month, the report name,
// and 31 days with the usual slips (a refused day, Up, a restarted day, a refused remark, a
// warning). The headless run and the terminal run type the same steps and expect the same report.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "support/report_lines.h"

namespace spotentry::testing {

// One answer: where the program waits for it, and what is typed.
struct MonthStep {
  std::string wait_text;  // shown on the screen by the time the program waits; may be empty
  int row = 0;            // where the cursor waits (0: not checked)
  int column = 0;
  std::string text;           // typed literally
  std::string end = "Enter";  // the key that ends the answer: Enter, Up or Esc
};

// Builds the steps day by day, keeping track of the row the day is typed on.
class MonthSteps {
 public:
  void answer(const std::string& prompt, const std::string& text) {
    steps_.push_back({prompt, 0, 0, text});
  }
  void answer_at(int row, const std::string& wait, const std::string& text) {
    steps_.push_back({wait, row, 1, text});
  }

  // A report that holds days of the month shows them (the last 14 at most) above the first
  // day's row.
  void after_days_held(int days) { row_ = 5 + std::min(days, 14); }

  // The day field, or slot field p (2 to 10) of the standard order.
  void day_field(const std::string& text, const std::string& end = "Enter",
                 const std::string& wait = "") {
    steps_.push_back({wait, row_, DAY_COLUMN, text, end});
  }
  void slot(int p, const std::string& text, const std::string& end = "Enter") {
    steps_.push_back({"", row_, 7 * p - 6, text, end});
  }
  // Slots 2 to 10 of the standard order: seeing, UT, g, s, W, ng, sg, ns, ss.
  void slots(const std::vector<std::string>& texts) {
    for (std::size_t i = 0; i < texts.size(); ++i) slot(static_cast<int>(i) + 2, texts[i]);
  }
  // A remark that is refused: the remark is then asked again on the same row, which is the
  // row above when the window scrolled under it.
  void refused_remark(const std::string& text) {
    steps_.push_back({"", row_ + 1, 1, text});
    refused_remark_ = text;
  }
  void remark(const std::string& text, const std::string& end = "Enter") {
    if (refused_remark_.empty()) {
      steps_.push_back({"", row_ + 1, 1, text, end});
    } else {
      const int row = row_ + 1 == WINDOW_BOTTOM ? WINDOW_BOTTOM - 1 : row_ + 1;
      steps_.push_back({"Invalid remark", row, 1, text, end});
      refused_remark_.clear();
    }
    row_ = std::min(row_ + 1, WINDOW_BOTTOM - 1);  // the window scrolls from then on
  }
  void standard_day(const std::string& day, const std::vector<std::string>& fields,
                    const std::string& remark_text) {
    day_field(day);
    slots(fields);
    remark(remark_text);
  }
  void end_in_day_field() { day_field("", "Esc"); }

  const std::vector<MonthStep>& steps() const { return steps_; }

  // The steps as one key script for a headless run.
  std::string key_script() const {
    std::string script;
    for (const auto& step : steps_) script += step.text + "<" + step.end + ">";
    return script;
  }

 private:
  static constexpr int DAY_COLUMN = 3;
  static constexpr int WINDOW_BOTTOM = 20;
  std::vector<MonthStep> steps_;
  int row_ = 5;
  std::string refused_remark_;
};

inline MonthSteps whole_month_steps() {
  MonthSteps m;
  m.answer("Your name = ", "Jane Observer");
  m.answer("Your QUELM observer I.D. = ", "jd");
  m.answer("Address (line 1 of 3) = ", "1 Sun Street");
  m.answer("Address (line 2 of 3) = ", "");
  m.answer("Address (line 3 of 3) = ", "Utopia");
  m.answer("e-mail address = ", "jane@example.org");
  m.answer_at(12, "you wish included in your reports:", "Refractor 80 mm");
  m.answer_at(13, "", "");
  m.answer("Do you want to enter fields in the standard order? Y", "");
  m.answer("Month and year = ", "jan 1996");
  m.answer("Output file = JD9601.RAW", "");

  m.standard_day("1", {"1", "930", "3", "12", "42", "2", "1", "8", "4"}, "faculae near limb");
  m.standard_day("2", {"2", "1000", "2", "7", "27", "1", "1", "4", "3"}, "");
  m.standard_day("3", {"0", "845", "4", "20", "60", "2", "2", "10", "10"}, "");
  m.standard_day("4", {"3", "1130", "1", "1", "11", "1", "0", "1", "0"}, "one small spot");
  m.standard_day("5", {"4", "1200", "0", "0", "0", "", "", "", ""}, "");
  m.standard_day("6", {"", "1315", "0", "0", "0", "0", "0", "0", "0"}, "");
  m.standard_day("7", {"1", "0700", "5", "31", "81", "3", "2", "20", "11"}, "early");

  m.day_field("32");  // refused, asked again on the same row
  m.day_field("8", "Enter", "Invalid date!");
  m.slots({"2", "1415", "6", "40", "100", "4", "2", "25", "15"});
  m.remark("");

  m.standard_day("9", {"1", "1030", "6", "44", "104", "3", "3", "24", "20"}, "");

  m.day_field("10");
  m.slots({"2", "1100", "7", "52", "122"});
  m.slot(7, "", "Up");  // back to W, which still shows 122
  m.slot(6, "");        // Enter takes it again
  m.slot(7, "4");
  m.slot(8, "3");
  m.slot(9, "30");
  m.slot(10, "22");
  m.remark("went back once");

  m.standard_day("11", {"3", "1145", "5", "38", "88", "2", "3", "18", "20"}, "");
  m.standard_day("12", {"1", "1000", "3", "12", "43", "2", "1", "8", "4"}, "W typed wrong");
  m.standard_day("13", {"2", "0930", "4", "25", "65", "2", "2", "15", "10"}, "");
  m.standard_day("14", {"1", "1200", "4", "22", "62", "1", "3", "5", "17"}, "");

  m.day_field("15");
  m.slot(2, "", "Up");  // back into the day field: the day starts again
  m.standard_day("15", {"0", "1300", "3", "15", "45", "1", "2", "5", "10"}, "restarted");

  m.standard_day("16", {"1", "1005", "2", "9", "29", "1", "1", "5", "4"}, "");
  m.standard_day("17", {"2", "1010", "2", "8", "28", "2", "0", "8", "0"}, "");
  m.standard_day("18", {"3", "1020", "1", "3", "13", "", "", "", ""}, "no hemisphere data");
  m.standard_day("19", {"1", "900", "2", "6", "26", "1", "1", "3", "3"}, "");

  m.day_field("20");
  m.slots({"2", "915", "3", "10", "40", "2", "1", "6", "4"});
  m.refused_remark("x");
  m.remark("fine");

  m.standard_day("21", {"1", "1100", "3", "11", "41", "2", "1", "6", "5"}, "");
  m.standard_day("22", {"0", "1130", "2", "4", "24", "1", "1", "2", "2"}, "");
  m.standard_day("23", {"2", "1100", "0", "0", "0", "", "", "", ""}, "spotless");
  m.standard_day("24", {"1", "1200", "1", "2", "12", "0", "1", "0", "2"}, "");
  m.standard_day("25", {"3", "1230", "1", "4", "14", "0", "1", "0", "4"},
                 "seeing poor, clouds passing over the disk");
  m.standard_day("26", {"4", "1240", "0", "0", "0", "0", "0", "0", "0"}, "");
  m.standard_day("27", {"1", "1000", "2", "5", "25", "1", "1", "3", "2"}, "");
  m.standard_day("28", {"ABCDEFG", "1045", "2", "6", "26", "1", "1", "3", "3"}, "");
  m.standard_day("29", {"2", "1100", "3", "14", "44", "2", "1", "9", "5"}, "");

  m.day_field("30");
  m.slots({"1", "1115", "2", "8", "28", "1", "1", "4", "4"});
  m.remark("abc", "Esc");  // Esc leaves the remark empty

  m.standard_day("31", {"2", "1130", "3", "9", "39", "2", "1", "5", "4"}, "end of month");
  m.end_in_day_field();
  return m;
}

// The clock the run is given, and the report it must leave, line by line.
inline constexpr const char* WHOLE_MONTH_CLOCK = "1996-02-01 20:15:30.25";

inline std::string whole_month_report() {
  std::string r;
  auto line = [&r](const std::string& text) { r += text + "\r\n"; };
  line("********* TELVOR 02-01-1996   20:15:30");
  line("Solar data from: JD  ");
  line("Jane Observer");
  line("1 Sun Street");
  line("");
  line("Utopia");
  line("jane@example.org");
  line("For the month of: JANUARY 1996");
  line("Refractor 80 mm");
  line(REPORT_HEADING_ROW);
  line("   1   G      0930     3    12    42     2     1     8     4 | JD   |  faculae near limb");
  line("   2   F      1000     2     7    27     1     1     4     3 | JD   | ");
  line("   3   E      0845     4    20    60     2     2    10    10 | JD   | ");
  line("   4   P      1130     1     1    11     1     0     1     0 | JD   |  one small spot");
  line("   5   B      1200     0     0     0     -     -     -     - | JD   | ");
  line("   6    ---   1315     0     0     0     0     0     0     0 | JD   | ");
  line("   7   G      0700     5    31    81     3     2    20    11 | JD   |  early");
  line("   8   F      1415     6    40   100     4     2    25    15 | JD   | ");
  line("   9   G      1030     6    44   104     3     3    24    20 | JD   | ");
  line("  10   F      1100     7    52   122     4     3    30    22 | JD   |  went back once");
  line("  11   P      1145     5    38    88     2     3    18    20 | JD   | ");
  line("  12   G      1000     3    12    43     2     1     8     4 | JD   |  W typed wrong");
  line("  13   F      0930     4    25    65     2     2    15    10 | JD   | ");
  line("  14   G      1200     4    22    62     1     3     5    17 | JD   | ");
  line("  15   E      1300     3    15    45     1     2     5    10 | JD   |  restarted");
  line("  16   G      1005     2     9    29     1     1     5     4 | JD   | ");
  line("  17   F      1010     2     8    28     2     0     8     0 | JD   | ");
  line("  18   P      1020     1     3    13     -     -     -     - | JD   |  no hemisphere data");
  line("  19   G      0900     2     6    26     1     1     3     3 | JD   | ");
  line("  20   F      0915     3    10    40     2     1     6     4 | JD   |  fine");
  line("  21   G      1100     3    11    41     2     1     6     5 | JD   | ");
  line("  22   E      1130     2     4    24     1     1     2     2 | JD   | ");
  line("  23   F      1100     0     0     0     -     -     -     - | JD   |  spotless");
  line("  24   G      1200     1     2    12     0     1     0     2 | JD   | ");
  line(
      "  25   P      1230     1     4    14     0     1     0     4 | JD   | "
      " seeing poor, clouds passing over the disk");
  line("  26   B      1240     0     0     0     0     0     0     0 | JD   | ");
  line("  27   G      1000     2     5    25     1     1     3     2 | JD   | ");
  line("  28   ABCDE  1045     2     6    26     1     1     3     3 | JD   | ");
  line("  29   F      1100     3    14    44     2     1     9     5 | JD   | ");
  line("  30   G      1115     2     8    28     1     1     4     4 | JD   | ");
  line("  31   F      1130     3     9    39     2     1     5     4 | JD   |  end of month");
  return r;
}

}  // namespace spotentry::testing
