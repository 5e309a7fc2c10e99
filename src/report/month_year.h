// The month and year of the report.
#pragma once

#include "console/console.h"
#include "flow/program_state.h"

namespace spotentry {

// Asks until the answer names a month; sets month_year_text and year_month_code.
void ask_month_year(Console& console, ProgramState& state);

}  // namespace spotentry
