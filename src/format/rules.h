// The rules a day must keep, the same for the entry screen and for `check`: the count checks
// (groups = northern + southern groups, spots = northern + southern spots, Wolf number =
// 10 x groups + spots), the time of day, the day of the month, and the characters a field
// can take. Where the entry screen is still looser than `check`, both rules stand here, named.
#pragma once

#include <string_view>

#include "format/calendar.h"

namespace spotentry {

// A count below zero is "not given" and silences each check it takes part in. In long, so that
// no sum wraps: the entry screen's counts are 16 bits, a hand-edited report's up to 9 digits.
bool groups_disagree(long g, long ng, long sg);
bool spots_disagree(long s, long ns, long ss);
bool wolf_number_disagrees(long w, long g, long s);

// Four digits HHMM from 0000 to 2359.
bool is_time_of_day(std::string_view four);
// What the entry screen takes today: four digits, the first at most 2 and the third at most 5
// (hours 00-29, minutes 00-59).
bool is_entry_time(std::string_view four);

// From 1 to the month's last day.
bool is_day_of_month(int day, const MonthKey& month);
// From 1 to 31, the day of a month not known; the entry screen takes any such day today.
bool is_day_of_any_month(int day);

// The keys a field takes run from the blank through "z"; "{" and above only ring the bell.
inline constexpr unsigned char FIRST_PRINTABLE = ' ';
inline constexpr unsigned char LAST_PRINTABLE = 'z';
constexpr bool is_printable(unsigned char c) {
  return c >= FIRST_PRINTABLE && c <= LAST_PRINTABLE;
}

}  // namespace spotentry
