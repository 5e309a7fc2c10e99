// The report line of one completed day, appended to the report as the day is accepted.
#pragma once

#include <string_view>

#include "common/append_file.h"
#include "format/day_line.h"
#include "format/day_record.h"

namespace spotentry {

// Appends the day's line to the report in one write and asks the system to put it on
// the disk, so that an accepted day survives a crash. A failed write throws FileError and
// leaves no part of the line in the file.
void write_day_line(AppendFile& report, const DayRecord& record, std::string_view observer_id);

}  // namespace spotentry
