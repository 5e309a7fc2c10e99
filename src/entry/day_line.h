// The report line of one completed day, appended to the report as the day is accepted.
#pragma once

#include "flow/program_state.h"
#include "format/day_line.h"
#include "format/day_record.h"

namespace spotentry {

// Appends the day's line to state.report_file in one write and asks the system to put it on
// the disk, so that an accepted day survives a crash. A failed write throws FileError and
// leaves no part of the line in the file.
void write_day_line(ProgramState& state, const DayRecord& record);

}  // namespace spotentry
