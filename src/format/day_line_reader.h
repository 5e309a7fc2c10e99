// Reads one day line of a report: the fixed columns the program writes, with a count that grew
// through the "%" form of a wide number, the dash piece of a count not given, and an empty
// universal time (three blanks, every later piece four columns further left).
#pragma once

#include <string>
#include <string_view>

#include "reading/report_reader.h"

namespace spotentry::analysis {

// Fills the fields of `day` read from `text` (its line, text and header are left as they are).
// When the text is no day line, returns false and says why in `reason`.
bool read_day_line(std::string_view text, DayLine& day, std::string& reason);

}  // namespace spotentry::analysis
