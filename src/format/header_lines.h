// The fixed texts of a report's header block, which the entry run writes and the report reader
// looks for.
#pragma once

#include <string_view>

namespace spotentry {

inline constexpr std::string_view BANNER_START = "********* TELVOR ";
inline constexpr std::string_view IDENTIFIER_LINE_START = "Solar data from: ";
inline constexpr std::string_view NAME_ONLY_LINE_START = "From: ";
inline constexpr std::string_view MONTH_LINE_START = "For the month of: ";
inline constexpr std::string_view COLUMN_HEADINGS =
    "| Day | see |  UT  |  g  |  s  |  W  |"
    "  ng |  sg |  ns |  ss | Obs. | Remarks";

}  // namespace spotentry
