// Lines every report holds, as the program writes them.
#pragma once

namespace spotentry::testing {

// The column headings that end the report header.
inline constexpr const char* REPORT_HEADINGS =
    "| Day | see |  UT  |  g  |  s  |  W  |  ng |  sg |  ns |  ss | Obs. | Remarks\r\n";

}  // namespace spotentry::testing
