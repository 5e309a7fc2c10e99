/*
 * Turns calendar dates into day numbers and back by integer arithmetic alone; the date text and
 * the decimal years are built on these two conversions.
 */
#include "format/day_number.h"

#include <cstdio>

namespace spotentry {

// Counted in eras of 400 years from 1 March, so that the leap day ends its year.
int day_number(int year, int month, int day) {
  const int y = month <= 2 ? year - 1 : year;
  // Division truncates toward zero, so a negative year is first lowered by 399: year -1 falls in
  // era -1 and year_of_era stays within 0 to 399.
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int year_of_era = y - era * 400;
  // Months count from March as 0, and (153 * m + 2) / 5 gives the days before month m: 31 for
  // April, 61 for May.
  const int day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  return era * 146097 + day_of_era - 719468;
}

CivilDate civil_date(int number) {
  const int z = number + 719468;
  const int era = (z >= 0 ? z : z - 146096) / 146097;
  const int day_of_era = z - era * 146097;
  // The corrections take the leap days out before dividing, so an era's last day, 146096, gives
  // 145999 / 365 = 399 and not 400.
  const int year_of_era =
      (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
  const int day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  const int shifted_month = (5 * day_of_year + 2) / 153;
  const int day = day_of_year - (153 * shifted_month + 2) / 5 + 1;
  const int month = shifted_month < 10 ? shifted_month + 3 : shifted_month - 9;
  return {year_of_era + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

std::string date_code(int number) {
  const CivilDate date = civil_date(number);
  char text[24];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return text;
}

double decimal_year_of_day(int number) {
  const CivilDate date = civil_date(number);
  const int into_year = number - day_number(date.year, 1, 1);
  return date.year + (into_year + 0.5) / (is_leap_year(date.year) ? 366 : 365);
}

double decimal_year_of_month(const MonthKey& month) {
  const int into_year = day_number(month.year, month.month, 1) - day_number(month.year, 1, 1);
  return month.year +
         (into_year + days_in_month(month) / 2.0) / (is_leap_year(month.year) ? 366 : 365);
}

}  // namespace spotentry
