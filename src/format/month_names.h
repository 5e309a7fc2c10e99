// The months' names as the report's "For the month of:" line writes them, January first: the
// month answer writes them, the report reader reads them back.
#pragma once

#include <array>
#include <string_view>

namespace spotentry {

inline constexpr std::array<std::string_view, 12> MONTH_NAMES = {
    "JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
    "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER",
};

}  // namespace spotentry
