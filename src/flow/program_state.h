// The one record of a run: the observer's profile, the run's settings, the month, the report
// file and its name. Every stage reads and writes it in place.
#pragma once

#include <string>

#include "common/append_file.h"
#include "entry/day_entry.h"
#include "format/calendar.h"
#include "format/observer_profile.h"

namespace spotentry {

// How the report file was chosen: a new file, or the answer to "Append?" about an existing one.
enum class AppendAnswer {
  NEW_FILE,
  YES,    // "Y" or an empty answer: the days follow the file's last line
  NO,     // "N": another name is asked for
  OTHER,  // any other answer: the days follow a further header
};

// The observer's profile and settings are its base, so that the stages that need only them
// (the profile, the entry screen) take them without the rest of the run.
struct ProgramState : ObserverSettings {
  std::string month_year_text;  // e.g. "JANUARY 1996"
  std::string year_month_code;  // e.g. "9601"
  MonthKey month;
  std::string report_file_name;  // empty: the observer ends the run
  AppendAnswer append_answer = AppendAnswer::NEW_FILE;
  AppendFile report_file;
  DaysWritten days_written;  // the day lines this run has put in report_file
  bool no_profile = false;   // the observer left the questionnaire with Esc
};

// The start-up values: the identity field order (slot i holds code i) with 10 slots in use.
// The key codes are the constants of console/keys.h.
inline void set_start_up_values(ProgramState& state) {
  FieldOrder& order = state.profile.field_order;
  order.NFIELDS = 10;
  for (int i = 1; i <= MAX_FIELD_SLOTS; ++i) order.slot(i) = static_cast<FieldCode>(i);
}

}  // namespace spotentry
