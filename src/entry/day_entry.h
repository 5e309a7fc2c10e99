// The day-by-day entry loop.
#pragma once

#include "console/console.h"
#include "flow/program_state.h"

namespace spotentry {

// Takes one day after another and appends each accepted day to state.report_file, counting them
// in state.days_written; returns when the observer presses Esc in the day field. Throws
// FileError when a day cannot be written, or when the report was deleted during the run (after
// saying so on the status line).
void run_day_entry(Console& console, ProgramState& state);

}  // namespace spotentry
