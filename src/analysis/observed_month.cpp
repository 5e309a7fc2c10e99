/*
 * Gives a month's length, its sortable code such as 1996-01, and its printed title such as JANUARY
 * 1996, all from a MonthKey whose month counts from 1.
 */
#include "analysis/observed_month.h"

#include <array>
#include <cstdio>

namespace spotentry::analysis {

namespace {

constexpr std::array<const char*, 12> MONTH_NAMES{"JANUARY",   "FEBRUARY", "MARCH",    "APRIL",
                                                  "MAY",       "JUNE",     "JULY",     "AUGUST",
                                                  "SEPTEMBER", "OCTOBER",  "NOVEMBER", "DECEMBER"};

bool is_leap_year(int year) {
  // Century years are leap years only when 400 divides them: 2000 is one, 1900 is not.
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

}  // namespace

int days_in_month(const MonthKey& key) {
  constexpr std::array<int, 12> LENGTHS{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (key.month == 2 && is_leap_year(key.year)) return 29;
  // A month outside 1 to 12 makes at() throw std::out_of_range instead of reading past the table.
  return LENGTHS.at(key.month - 1);
}

std::string month_code(const MonthKey& key) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d", key.year, key.month);
  return text;
}

std::string month_title(const MonthKey& key) {
  return std::string(MONTH_NAMES.at(key.month - 1)) + " " + std::to_string(key.year);
}

}  // namespace spotentry::analysis
