// Calendar dates as day numbers (days since 1970-01-01, proleptic Gregorian), so that a day can
// be held in four bytes and days can be counted by subtraction.
#pragma once

#include <string>

#include "format/calendar.h"

namespace spotentry {

struct CivilDate {
  int year = 0;
  int month = 0;  // 1 to 12
  int day = 0;
};

int day_number(int year, int month, int day);
CivilDate civil_date(int day_number);
inline MonthKey month_of(int day_number) {
  const CivilDate date = civil_date(day_number);
  return {date.year, date.month};
}

// "1996-01-31".
std::string date_code(int day_number);

// The year with the fraction of it that has gone by at the middle of the day, or of the month,
// as the public daily and monthly files give it: 1996.001 for 1 January 1996.
double decimal_year_of_day(int day_number);
double decimal_year_of_month(const MonthKey& month);

}  // namespace spotentry
