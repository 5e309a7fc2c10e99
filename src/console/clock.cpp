/*
 * Makes clock readings from the system's local time or from text, whose fields are each checked
 * against a fixed range.
 */
#include "console/clock.h"

#include <sys/time.h>

#include <cstdio>
#include <ctime>
#include <string>

namespace spotentry {

ClockReading SystemClock::now() {
  timeval tv{};
  gettimeofday(&tv, nullptr);
  std::tm local{};
  const std::time_t seconds = tv.tv_sec;
  localtime_r(&seconds, &local);
  // The tm structure counts years from 1900 and months from 0. The microseconds are cut, not
  // rounded, so 987654 gives 98 and never 100.
  return ClockReading{local.tm_year + 1900,
                      local.tm_mon + 1,
                      local.tm_mday,
                      local.tm_hour,
                      local.tm_min,
                      local.tm_sec,
                      static_cast<int>(tv.tv_usec / 10000)};
}

std::optional<ClockReading> parse_clock_reading(std::string_view text) {
  ClockReading r;
  char tail = 0;
  const std::string s(text);
  int fields = std::sscanf(s.c_str(), "%4d-%2d-%2d %2d:%2d:%2d.%2d%c", &r.year, &r.month, &r.day,
                           &r.hour, &r.minute, &r.second, &r.hundredths, &tail);
  if (fields == 6) r.hundredths = 0;
  // A character left after the hundredths fills tail and makes the count 8, so such text is
  // refused.
  if (fields != 6 && fields != 7) return std::nullopt;
  if (r.month < 1 || r.month > 12 || r.day < 1 || r.day > 31 || r.hour < 0 || r.hour > 23 ||
      r.minute < 0 || r.minute > 59 || r.second < 0 || r.second > 59 || r.hundredths < 0 ||
      r.hundredths > 99 || r.year < 1 || r.year > 9999) {
    return std::nullopt;
  }
  return r;
}

}  // namespace spotentry
