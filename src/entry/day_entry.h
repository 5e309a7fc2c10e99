// The day-by-day entry loop.
#pragma once

#include "common/append_file.h"
#include "console/console.h"
#include "format/calendar.h"
#include "format/observer_profile.h"

namespace spotentry {

// Takes one day after another of `month` and appends each accepted day to `report`, counting them
// in `days_written`; returns when the observer presses Esc in the day field. Throws FileError when
// a day cannot be written, or when the report was deleted during the run (after saying so on the
// status line).
void run_day_entry(Console& console, const ObserverSettings& observer, const MonthKey& month,
                   AppendFile& report, int& days_written);

}  // namespace spotentry
