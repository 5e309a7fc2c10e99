/*
 * Scans a report once and keeps the day lines of one month and observer, with their byte offsets,
 * in file order. The other functions work on that list alone: one sums it up as text, one looks up
 * a day. A day may stand in the list twice, and both allow for it.
 */
#include "entry/month_so_far.h"

#include <sys/stat.h>

#include <bitset>

#include "common/files.h"
#include "common/line_reader.h"
#include "common/text.h"
#include "format/day_line.h"
#include "format/header_lines.h"
#include "format/report_text.h"

namespace spotentry {

std::vector<HeldDay> read_month_so_far(int fd, const std::string& name, const MonthKey& month,
                                       std::string_view observer_id) {
  std::vector<HeldDay> held;
  bool in_month = false;
  LineReader reader(fd, REPORT_LINE_LIMITS);
  Line line;
  try {
    while (reader.next(line)) {
      if (line.text.starts_with(MONTH_LINE_START)) {
        // Set afresh at each month line, so a month that comes up again further down is read there
        // too.
        in_month = read_month_text(line.text.substr(MONTH_LINE_START.size())) == month;
        continue;
      }
      if (!in_month || line.too_long) continue;
      HeldDay day;
      std::string observer;
      std::string reason;
      if (!read_day_record(line.text, day.record, observer, reason)) continue;
      if (observer != observer_id) continue;
      day.offset = line.offset;
      day.end = line.end;
      held.push_back(std::move(day));
    }
  } catch (const FileError& e) {
    // The reader is given only the descriptor, so its error is thrown again with the report's
    // name.
    throw file_error(name, "read", e.what());
  }
  return held;
}

std::vector<HeldDay> read_month_so_far(const std::string& name, const MonthKey& month,
                                       std::string_view observer_id) {
  const TextFile file = TextFile::open_for_reading(name);
  // A device (/dev/null, /dev/full) holds no days to read back.
  struct stat info {};
  if (::fstat(file.descriptor(), &info) != 0 || !S_ISREG(info.st_mode)) return {};
  return read_month_so_far(file.descriptor(), name, month, observer_id);
}

std::string month_so_far_line(const std::vector<HeldDay>& held, const MonthKey& month,
                              std::size_t width) {
  // One bit per day, so a day held twice counts once; the range check below keeps set() from
  // throwing.
  std::bitset<LONGEST_MONTH + 1> days;
  for (const HeldDay& day : held) {
    if (day.record.day >= 1 && day.record.day <= LONGEST_MONTH) days.set(day.record.day);
  }
  const int length = days_in_month(month);
  int count = 0;
  std::string missing;
  // Runs past a short month's end: a held 30 February is counted, but is not listed as missing
  // when absent.
  for (int day = 1; day <= LONGEST_MONTH; ++day) {
    if (days[day]) {
      ++count;
    } else if (day <= length) {
      missing += " " + std::to_string(day);
    }
  }
  std::string text = std::to_string(count) + (count == 1 ? " day" : " days") + " in the report";
  if (!missing.empty()) text += "; not yet:" + missing;
  return text.substr(0, width);
}

const DayRecord* last_held(const std::vector<HeldDay>& held, int day) {
  // Searched from the end, so the later of two lines wins. The pointer lasts only while the list
  // is unchanged.
  for (auto one = held.rbegin(); one != held.rend(); ++one) {
    if (one->record.day == day) return &one->record;
  }
  return nullptr;
}

}  // namespace spotentry
