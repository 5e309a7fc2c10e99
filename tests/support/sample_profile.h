// Profile files for tests that need the run to go straight to the month question.
#pragma once

#include <string>

namespace spotentry::testing {

// The keyword lines of the standard field order.
inline const std::string STANDARD_ORDER_LINES =
    "DAY\r\nSEE\r\nUT\r\nG\r\nS\r\nW\r\nNG\r\nSG\r\nNS\r\nSS\r\n";

// A profile file: the six identity lines as given (CR LF added), no information lines, the
// end marker and the standard order.
inline std::string standard_profile(const std::string& identity_lines) {
  return identity_lines + "//END\r\n" + STANDARD_ORDER_LINES;
}

}  // namespace spotentry::testing
