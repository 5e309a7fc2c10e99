// The report line of one completed day, appended to the report as the day is accepted, or put
// in place of the line the report holds for that day.
#pragma once

#include <string_view>

#include "common/append_file.h"
#include "format/calendar.h"
#include "format/day_line.h"
#include "format/day_record.h"

namespace spotentry {

// Appends the day's line to the report in one write and asks the system to put it on
// the disk, so that an accepted day survives a crash. A failed write throws FileError and
// leaves no part of the line in the file.
void write_day_line(AppendFile& report, const DayRecord& record, std::string_view observer_id);

// Puts the day's line in place of the line the report holds for the same day of `month` and the
// observer (where the later stood, when it holds two; the other goes),
// every other byte kept. The report is written anew through the atomic-replace writer, and
// `report` becomes the new file, locked as a report is and open for the next days. A failure
// throws FileError and leaves the old file whole.
void replace_day_line(AppendFile& report, const DayRecord& record, std::string_view observer_id,
                      const MonthKey& month);

}  // namespace spotentry
