// A day the report holds, keyed again: its new line put in place of the old one.
#pragma once

#include <string_view>

#include "common/append_file.h"
#include "format/calendar.h"
#include "format/day_line.h"
#include "format/day_record.h"

namespace spotentry {

// Puts the day's line in place of the line the report holds for the same day of `month` and the
// observer (where the later stood, when it holds two; the other goes), every other byte kept. The
// report is written anew through the atomic-replace writer, and `report` becomes the new file,
// locked as a report is and open for the next days. A failure throws FileError and leaves the old
// file whole.
void replace_day_line(AppendFile& report, const DayRecord& record, std::string_view observer_id,
                      const MonthKey& month);

}  // namespace spotentry
