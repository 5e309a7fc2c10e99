#include "report/month_year.h"

#include <algorithm>
#include <array>
#include <string>

#include "common/text.h"
#include "console/field_editor.h"

namespace spotentry {

namespace {

// The answer field runs from just right of the prompt (column 18) to column 77.
constexpr EditArg ANSWER_COLUMNS = 60;

struct MonthEntry {
  std::string_view number;
  std::string_view abbreviation;
  std::string_view full_name;
  std::string_view code;
};

constexpr std::array<MonthEntry, 12> MONTHS{{
    {"1", "JAN", "JANUARY", "01"},
    {"2", "FEB", "FEBRUARY", "02"},
    {"3", "MAR", "MARCH", "03"},
    {"4", "APR", "APRIL", "04"},
    {"5", "MAY", "MAY", "05"},
    {"6", "JUN", "JUNE", "06"},
    {"7", "JUL", "JULY", "07"},
    {"8", "AUG", "AUGUST", "08"},
    {"9", "SEP", "SEPTEMBER", "09"},
    {"10", "OCT", "OCTOBER", "10"},
    {"11", "NOV", "NOVEMBER", "11"},
    {"12", "DEC", "DECEMBER", "12"},
}};

bool is_separator(char c) {
  return c == ' ' || c == '/';
}

// The first three characters, upper-cased, cut short at a blank or '/' so that "1/96", "1 96"
// and "12 96" give the month number alone.
std::string month_token(std::string_view answer) {
  std::string token = upper_case(answer.substr(0, 3));
  if (token.size() >= 2 && is_separator(token[1])) {
    token.resize(1);
  } else if (!token.empty() && is_separator(token.back())) {
    token.resize(std::min<std::size_t>(token.size(), 2));
  }
  return token;
}

// Two-digit years 21 to 99 are of the 1900s, 00 to 20 of the 2000s; "-5" at the end counts as
// 2000 - 5. Two characters always read as a number between -9 and 99, or as 0 when they do not
// begin with one.
int year_of(std::string_view answer) {
  const std::string_view last_two = answer.size() > 2 ? answer.substr(answer.size() - 2) : answer;
  const int two_digit = read_integer(last_two).value_or(0);
  return two_digit > 20 ? 1900 + two_digit : 2000 + two_digit;
}

}  // namespace

std::optional<MonthYear> parse_month_year(std::string_view raw_answer) {
  const std::string answer = trim(raw_answer);
  const std::string token = month_token(answer);
  for (const MonthEntry& month : MONTHS) {
    if (token != month.number && token != month.abbreviation) continue;
    const std::string year_text = std::to_string(year_of(answer));
    return MonthYear{std::string(month.full_name) + " " + year_text,
                     year_text.substr(year_text.size() - 2) + std::string(month.code)};
  }
  return std::nullopt;
}

void ask_month_year(Console& console, ProgramState& state) {
  Screen& screen = console.screen;
  for (;;) {
    screen.write_line("format: MMM  YYYY)");
    screen.write("Month and year = ");
    const std::optional<MonthYear> month_year =
        parse_month_year(edit_field(console, ANSWER_COLUMNS));
    if (month_year) {
      state.month_year_text = month_year->month_year_text;
      state.year_month_code = month_year->year_month_code;
      return;
    }
    screen.bell();
    screen.write_line("Invalid month/year!");
  }
}

}  // namespace spotentry
