// Lines every report holds, as the program writes them.
#pragma once

#include <string>

namespace spotentry::testing {

// The column headings that end the report header, without its line end and with it.
inline const std::string REPORT_HEADING_ROW =
    "| Day | see |  UT  |  g  |  s  |  W  |  ng |  sg |  ns |  ss | Obs. | Remarks";
inline const std::string REPORT_HEADINGS = REPORT_HEADING_ROW + "\r\n";

}  // namespace spotentry::testing
