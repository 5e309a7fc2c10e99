// The block of lines that opens a report.
#pragma once

#include <string>
#include <string_view>

#include "common/append_file.h"
#include "console/clock.h"
#include "console/console.h"
#include "format/header_lines.h"
#include "format/observer_profile.h"

namespace spotentry {

// "********* TELVOR MM-DD-YYYY   HH:MM:SS": the seconds rounded by the hundredths, carrying into
// the minutes and hours. A reading in the last half second of the day shows 23:59:59 of that
// day, never a time past midnight under the old date.
std::string format_banner(const ClockReading& reading);

// The whole header block, every line ended with CR LF.
std::string report_header_text(const ObserverProfile& profile, std::string_view month_year_text,
                               const ClockReading& reading);

// Writes the header block to `report`, with the date and time of console.clock, in one
// write, and asks the system to put it on the disk.
void write_report_header(Console& console, AppendFile& report, const ObserverProfile& profile,
                         std::string_view month_year_text);

}  // namespace spotentry
