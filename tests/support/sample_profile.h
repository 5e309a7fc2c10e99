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

// Observer ABCD with a name and nothing else, and the keys of a run on that profile up to the
// next day field: the month, the proposed report name ABCD9601.RAW, and the 7th in full.
inline const std::string ABCD_PROFILE =
    standard_profile("ABCD\r\nJane Observer\r\n\r\n\r\n\r\n\r\n");
inline const std::string ABCD_ONE_DAY_KEYS =
    "jan 1996<Enter><Enter>7<Enter>1<Enter>930<Enter>3<Enter>12<Enter>42<Enter>2<Enter>1<Enter>"
    "8<Enter>4<Enter>faculae near limb<Enter>";

// The field codes of an order, slot 1 first, for comparing with a list.
inline std::vector<int> codes_of(const FieldOrder& order) {
  std::vector<int> codes;
  for (int i = 1; i <= order.NFIELDS; ++i) codes.push_back(static_cast<int>(order.slot(i)));
  return codes;
}

}  // namespace spotentry::testing
