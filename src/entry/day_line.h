// The report line of one completed day: fixed columns, whatever order the fields were keyed in.
#pragma once

#include <string>
#include <string_view>

#include "flow/program_state.h"
#include "format/day_record.h"

namespace spotentry {

// The whole line, CR LF included. A count too wide for its column pushes the rest of the line
// right (format_number's "%" form) rather than being cut.
std::string format_day_line(const DayRecord& record, std::string_view observer_id);

// Appends the day's line to state.report_file in one write and asks the system to put it on
// the disk, so that an accepted day survives a crash. A failed write throws FileError and
// leaves no part of the line in the file.
void write_day_line(ProgramState& state, const DayRecord& record);

}  // namespace spotentry
