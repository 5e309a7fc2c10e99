// Profile files for tests that need the run to go straight to the month question, and what a
// read profile holds.
#pragma once

#include <string>
#include <vector>

#include "flow/program_state.h"

namespace spotentry::testing {

// The keyword lines of the standard field order.
inline const std::string STANDARD_ORDER_LINES =
    "DAY\r\nSEE\r\nUT\r\nG\r\nS\r\nW\r\nNG\r\nSG\r\nNS\r\nSS\r\n";

// A profile file: the six identity lines as given (CR LF added), no information lines, the
// end marker and the standard order.
inline std::string standard_profile(const std::string& identity_lines) {
  return identity_lines + "//END\r\n" + STANDARD_ORDER_LINES;
}

// The field codes of an order, slot 1 first, for comparing with a list.
inline std::vector<int> codes_of(const FieldOrder& order) {
  std::vector<int> codes;
  for (int i = 1; i <= order.NFIELDS; ++i) codes.push_back(static_cast<int>(order.slot(i)));
  return codes;
}

}  // namespace spotentry::testing
