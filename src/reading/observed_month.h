// A month of one observer's days, gathered from the report files, one line per day.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace spotentry::analysis {

// The values of one day line that the figures use, and where the line stands.
struct DayValues {
  int day = 0;
  std::string seeing;  // the seeing piece without its blanks
  std::optional<int> g, s, w, ng, sg, ns, ss;
  std::size_t file = 0;  // which of the files read, counted from 0
  long line = 0;
};

struct MonthKey {
  int year = 0;
  int month = 0;  // 1 to 12
  auto operator<=>(const MonthKey&) const = default;
};

struct ObservedMonth {
  MonthKey key;
  std::string observer_id;        // without its trailing blanks; "" when the header has none
  std::string observer_name;      // bytes as in the file
  std::map<int, DayValues> days;  // by day of the month
};

// Days in the month, February by the Gregorian leap-year rule. Inline, so that the readers of
// day lines need nothing more than this header for it.
inline int days_in_month(const MonthKey& key) {
  constexpr std::array<int, 12> LENGTHS{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (key.year % 4 == 0 && key.year % 100 != 0) || key.year % 400 == 0;
  return key.month == 2 && leap ? 29 : LENGTHS.at(key.month - 1);
}

// "1996-01".
std::string month_code(const MonthKey& key);
// "JANUARY 1996".
std::string month_title(const MonthKey& key);

}  // namespace spotentry::analysis
