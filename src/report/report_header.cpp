#include "report/report_header.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "common/text.h"

namespace spotentry {

namespace {

constexpr std::string_view NO_IDENTIFIER = "    ";

constexpr int SECONDS_PER_DAY = 24 * 60 * 60;

}  // namespace

std::string format_banner(const ClockReading& reading) {
  int seconds_of_day = (reading.hour * 60 + reading.minute) * 60 + reading.second;
  if (reading.hundredths >= 50) ++seconds_of_day;
  // Rounding up into the next day would need the next date too; staying on the last second of
  // this one is within half a second of the reading.
  seconds_of_day = std::clamp(seconds_of_day, 0, SECONDS_PER_DAY - 1);

  char date_time[48];
  std::snprintf(date_time, sizeof date_time, "%02d-%02d-%04d   %02d:%02d:%02d", reading.month,
                reading.day, reading.year, seconds_of_day / 3600, seconds_of_day / 60 % 60,
                seconds_of_day % 60);
  return std::string(BANNER_START) + date_time;
}

std::string report_header_text(const ObserverProfile& profile, std::string_view month_year_text,
                               const ClockReading& reading) {
  std::string block;
  append_line(block, format_banner(reading));
  if (profile.observer_id != NO_IDENTIFIER) {
    append_line(block, std::string(IDENTIFIER_LINE_START) + profile.observer_id);
    append_line(block, profile.observer_name);
  } else {
    append_line(block, std::string(NAME_ONLY_LINE_START) + profile.observer_name);
  }
  append_line(block, profile.address1);
  append_line(block, profile.address2);
  append_line(block, profile.address3);
  append_line(block, profile.email);
  append_line(block, std::string(MONTH_LINE_START) + std::string(month_year_text));
  const int info_count = std::clamp(profile.NINFO, 0, MAX_INFO_LINES);
  for (int i = 0; i < info_count; ++i) append_line(block, profile.info_lines[i]);
  append_line(block, COLUMN_HEADINGS);
  return block;
}

void write_report_header(Console& console, AppendFile& report, const ObserverProfile& profile,
                         std::string_view month_year_text) {
  const std::string block = report_header_text(profile, month_year_text, console.clock.now());
  // The block goes out in one write and is on the disk before the first day is typed; a write
  // that fails leaves none of it.
  report.write_and_sync(block);
}

}  // namespace spotentry
