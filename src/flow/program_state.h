// The one record of a run: the observer's profile, the run's settings, the month, the report
// file and its name. Every stage reads and writes it in place.
#pragma once

#include <string>

#include "common/append_file.h"
#include "format/observer_profile.h"

namespace spotentry {

struct ProgramState {
  ObserverProfile profile;
  // Numeric seeing codes are turned into letters unless this is "N".
  std::string numeric_substitution;
  std::string month_year_text;   // e.g. "JANUARY 1996"
  std::string year_month_code;   // e.g. "9601"
  std::string report_file_name;  // empty: the observer ends the run
  std::string append_answer;     // "OK" for a new file, else the answer to "Append?"
  AppendFile report_file;
  int days_written = 0;
  int days_replaced = 0;  // of them, days put in place of a day the report held  // day lines this run has put in report_file
};

// The start-up values: the identity field order (slot i holds code i) with 10 slots in use.
// The key codes are the constants of console/keys.h.
void set_start_up_values(ProgramState& state);

}  // namespace spotentry
