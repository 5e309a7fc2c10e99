#include "report/month_year.h"

#include <algorithm>
#include <array>
#include <string>

#include "common/text.h"
#include "console/field_editor.h"
#include "console/prompts.h"
#include "format/calendar.h"

namespace spotentry {

namespace {

// The answer field runs from just right of the prompt (column 18) to column 77.
constexpr EditArg ANSWER_COLUMNS = 60;

struct MonthEntry {
  std::string_view number;
  std::string_view abbreviation;
  std::string_view code;
};

// In the order of MONTH_NAMES.
constexpr std::array<MonthEntry, 12> MONTHS{{
    {"1", "JAN", "01"},
    {"2", "FEB", "02"},
    {"3", "MAR", "03"},
    {"4", "APR", "04"},
    {"5", "MAY", "05"},
    {"6", "JUN", "06"},
    {"7", "JUL", "07"},
    {"8", "AUG", "08"},
    {"9", "SEP", "09"},
    {"10", "OCT", "10"},
    {"11", "NOV", "11"},
    {"12", "DEC", "12"},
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

// Four digits that end the answer and follow no further digit: the year as typed.
std::optional<std::string> four_digit_year(std::string_view answer) {
  if (answer.size() < 4) return std::nullopt;
  const std::string_view last_four = answer.substr(answer.size() - 4);
  if (!std::all_of(last_four.begin(), last_four.end(), is_digit)) return std::nullopt;
  if (answer.size() > 4 && is_digit(answer[answer.size() - 5])) return std::nullopt;
  return std::string(last_four);
}

// Whether the text, read as a number (blanks, a sign, digits, a decimal point), holds any digit.
bool holds_number(std::string_view text) {
  std::size_t i = text.find_first_not_of(" \t\n");
  if (i == std::string_view::npos) return false;
  if (text[i] == '+' || text[i] == '-') ++i;
  if (i < text.size() && text[i] == '.') ++i;
  return i < text.size() && is_digit(text[i]);
}

// The year with the given last two digits among the 100 years that end 20 years after the
// clock's year. The window is kept within the years 99 to 9999 so the year has four digits.
int year_near(int clock_year, int last_two_digits) {
  const int last_year = std::clamp(clock_year + 20, 99, 9999);
  return last_year - (last_year % 100 - last_two_digits + 100) % 100;
}

// A four-digit year is taken as typed. Otherwise the last two characters give the year: a
// number from 0 to 99 is the nearest year with those digits, a negative one counts back from
// 2000 ("-5" is 1995), and no number at all means the clock's year.
std::string year_of(std::string_view answer, int clock_year) {
  if (std::optional<std::string> typed = four_digit_year(answer)) return *typed;
  const std::string_view last_two = answer.size() > 2 ? answer.substr(answer.size() - 2) : answer;
  int year = clock_year;
  if (holds_number(last_two)) {
    const int number = read_integer(last_two).value_or(0);
    year = number < 0 ? 2000 + number : year_near(clock_year, number);
  }
  std::string text = std::to_string(year);
  if (text.size() < 4) text.insert(0, 4 - text.size(), '0');
  return text;
}

}  // namespace

std::optional<MonthYear> parse_month_year(std::string_view raw_answer, int clock_year) {
  const std::string answer = trim(raw_answer);
  const std::string token = month_token(answer);
  for (std::size_t i = 0; i < MONTHS.size(); ++i) {
    const MonthEntry& month = MONTHS[i];
    if (token != month.number && token != month.abbreviation) continue;
    const std::string year_text = year_of(answer, clock_year);
    return MonthYear{std::string(MONTH_NAMES[i]) + " " + year_text,
                     year_text.substr(year_text.size() - 2) + std::string(month.code),
                     MonthKey{std::stoi(year_text), static_cast<int>(i) + 1}};
  }
  return std::nullopt;
}

std::optional<MonthYear> ask_month_year(Console& console) {
  Screen& screen = console.screen;
  for (;;) {
    screen.write_line("format: MMM  YYYY)");
    screen.write("Month and year = ");
    const EditResult answer = edit_field(console, ANSWER_COLUMNS);
    if (answer.end == EditEnd::ESC) return std::nullopt;
    // Up names no month: it is refused as an unknown month is.
    const std::optional<MonthYear> month_year =
        answer.end == EditEnd::ACCEPTED ? parse_month_year(answer.text, console.clock.now().year)
                                        : std::nullopt;
    if (month_year) return month_year;
    screen.bell();
    screen.write_line("Invalid month/year!");
    drop_typed_ahead(console);
  }
}

}  // namespace spotentry
