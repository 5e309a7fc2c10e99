// The block of lines that opens a report.
#pragma once

#include "console/console.h"
#include "flow/program_state.h"

namespace spotentry {

// Writes the header block to state.report_file, with the date and time of console.clock.
void write_report_header(Console& console, ProgramState& state);

}  // namespace spotentry
