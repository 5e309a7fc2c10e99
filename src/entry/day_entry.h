// The day-by-day entry loop.
#pragma once

#include "console/console.h"
#include "flow/program_state.h"

namespace spotentry {

// Takes one day after another and appends each accepted day to state.report_file; returns when
// the observer presses Esc in the day field.
void run_day_entry(Console& console, ProgramState& state);

}  // namespace spotentry
