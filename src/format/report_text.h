// How a report's text is read back, by the report commands and the interactive run alike: the
// limits of its lines and the month its header names.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "common/line_reader.h"
#include "format/calendar.h"

namespace spotentry {

// A report line keeps up to 65,536 bytes; a mark (byte 26) ends the file only where nothing but
// padding follows it, so no day after a stray mark is lost (the profile reads marks otherwise).
inline constexpr LineLimits REPORT_LINE_LIMITS{65536, SIZE_MAX, EndMark::ENDS_PADDED_END};

// The month of a "For the month of:" line's text, e.g. "NOVEMBER 2026": the month's full name,
// one blank, four digits (blanks after them are passed over). Nothing for any other text.
std::optional<MonthKey> read_month_text(std::string_view text);

}  // namespace spotentry
