// The day-by-day entry loop, and the report line each accepted day appends.
#pragma once

#include <string_view>

#include "common/append_file.h"
#include "console/console.h"
#include "format/calendar.h"
#include "format/day_record.h"
#include "format/observer_profile.h"

namespace spotentry {

// Takes one day after another of `month` and appends each accepted day to `report`, counting them
// in `days_written`; returns when the observer presses Esc in the day field. Throws FileError when
// a day cannot be written, or when the report was deleted during the run (after saying so on the
// status line).
void run_day_entry(Console& console, const ObserverSettings& observer, const MonthKey& month,
                   AppendFile& report, int& days_written);

// Appends the day's line to the report in one write and asks the system to put it on the disk,
// so that an accepted day survives a crash. A failed write throws FileError and leaves no part
// of the line in the file.
void write_day_line(AppendFile& report, const DayRecord& record, std::string_view observer_id);

}  // namespace spotentry
