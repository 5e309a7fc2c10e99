// The calendar of the reports: a month of a year, its name, and how many days it has.
#pragma once

#include <array>
#include <compare>
#include <string_view>

namespace spotentry {

struct MonthKey {
  int year = 0;
  int month = 0;  // 1 to 12
  auto operator<=>(const MonthKey&) const = default;
};

// The Gregorian rule.
constexpr bool is_leap_year(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

constexpr int days_in_month(const MonthKey& key) {
  constexpr std::array<int, 12> LENGTHS{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return key.month == 2 && is_leap_year(key.year) ? 29 : LENGTHS.at(key.month - 1);
}

// The days of the years 1 to `last_year`, by the Gregorian rule.
constexpr long days_of_years(long last_year) {
  return last_year * 365 + last_year / 4 - last_year / 100 + last_year / 400;
}

// The months' names as the report's "For the month of:" line writes them, January first: the
// month answer writes them, the report reader reads them back.
inline constexpr std::array<std::string_view, 12> MONTH_NAMES = {
    "JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
    "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER",
};

// No month has more days than this.
inline constexpr int LONGEST_MONTH = 31;

}  // namespace spotentry
