// The days a report already holds for the month being keyed in: its day lines of that month
// and observer, in file order. The entry screen shows them and asks before a day is keyed again.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "format/calendar.h"
#include "format/day_record.h"

namespace spotentry {

struct HeldDay {
  DayRecord record;
  // Where its line stands in the file, from its first byte to the byte after its line end.
  std::uint64_t offset = 0;
  std::uint64_t end = 0;
};

// Reads the report open for reading at `fd` from its start. A day line is held when the last
// "For the month of:" line before it names `month` and it carries `observer_id`; lines
// of another month or observer, and lines that do not read as day lines, are left out. Throws
// FileError naming `name` when the file cannot be read.
std::vector<HeldDay> read_month_so_far(int fd, const std::string& name, const MonthKey& month,
                                       std::string_view observer_id);

// The same, from the file `name`.
std::vector<HeldDay> read_month_so_far(const std::string& name, const MonthKey& month,
                                       std::string_view observer_id);

// "20 days in the report; not yet: 7 10 14 ...": how many days of `month` are held and which
// are not, cut to `width` characters.
std::string month_so_far_line(const std::vector<HeldDay>& held, const MonthKey& month,
                              std::size_t width);

// The last of the held lines of the day, or null when none is held.
const DayRecord* last_held(const std::vector<HeldDay>& held, int day);

}  // namespace spotentry
