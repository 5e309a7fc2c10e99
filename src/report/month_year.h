// The month and year of the report.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "console/console.h"
#include "format/calendar.h"

namespace spotentry {

// What an accepted answer gives: e.g. "JANUARY 1996" and "9601".
struct MonthYear {
  std::string month_year_text;
  std::string year_month_code;
  MonthKey month;  // the month's days are the days that can be keyed
  bool operator==(const MonthYear&) const = default;
};

// Reads the observer's answer (blanks around it are ignored). The month comes from its first
// characters; the year from a four-digit year at the end, or else from the last two characters,
// read against the clock's year. Nothing when the month is not recognised; the year is never
// refused.
std::optional<MonthYear> parse_month_year(std::string_view answer, int clock_year);

// Asks until the answer names a month; nothing when the observer pressed Esc.
std::optional<MonthYear> ask_month_year(Console& console);

}  // namespace spotentry
