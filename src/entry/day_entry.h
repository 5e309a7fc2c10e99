// The day-by-day entry loop, and the report line each accepted day appends.
#pragma once

#include <string_view>

#include "common/append_file.h"
#include "console/console.h"
#include "format/calendar.h"
#include "format/day_record.h"
#include "format/observer_profile.h"

namespace spotentry {

// The day lines a run has put in its report.
struct DaysWritten {
  int days = 0;
  int replacing = 0;  // of them, days put in place of the line of a day the report held
};

// Shows the days `report` holds for `month` and the observer, then takes one day after another: a
// new day is appended to `report`, a day the report holds is keyed again, when the observer agrees,
// and put in place of its line (`report` is then the new file). Counts them in `written`; returns
// when the observer presses Esc in the day field. Throws FileError when a day cannot be written, or
// when the report was deleted during the run (after saying so on the status line).
void run_day_entry(Console& console, const ObserverSettings& observer, const MonthKey& month,
                   AppendFile& report, DaysWritten& written);

// Appends the day's line to the report in one write and asks the system to put it on the disk,
// so that an accepted day survives a crash. A failed write throws FileError and leaves no part
// of the line in the file.
void write_day_line(AppendFile& report, const DayRecord& record, std::string_view observer_id);

}  // namespace spotentry
