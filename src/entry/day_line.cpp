#include "entry/day_line.h"

namespace spotentry {

void write_day_line(AppendFile& report, const DayRecord& record, std::string_view observer_id) {
  // One write, so a failure never leaves half a line behind the earlier days.
  report.write_and_sync(format_day_line(record, observer_id));
}

}  // namespace spotentry
