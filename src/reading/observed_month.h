// A month of one observer's days, gathered from the report files, one line per day.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "format/calendar.h"

namespace spotentry::analysis {

// The values of one day line that the figures use, and where the line stands.
struct DayValues {
  int day = 0;
  std::string seeing;  // the seeing piece without its blanks
  std::optional<int> g, s, w, ng, sg, ns, ss;
  std::size_t file = 0;  // which of the files read, counted from 0
  long line = 0;
};

struct ObservedMonth {
  MonthKey key;
  std::string observer_id;        // without its trailing blanks; "" when the header has none
  std::string observer_name;      // bytes as in the file
  std::map<int, DayValues> days;  // by day of the month
};

// "1996-01".
std::string month_code(const MonthKey& key);
// "JANUARY 1996".
std::string month_title(const MonthKey& key);

// The bytes of a report (PC characters) as UTF-8, or as ASCII stand-ins.
std::string pc_text(const std::string& bytes, bool utf8);

// "JD, Jane Observer", "JD" or "Jane Observer".
std::string observer_text(const ObservedMonth& month, bool utf8);

// The observer's identifier, or the name when the header has no identifier.
std::string short_observer_text(const ObservedMonth& month, bool utf8);

}  // namespace spotentry::analysis
