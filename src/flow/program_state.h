// The one record of a run: the observer's profile, the run's settings, the month, the report
// file and its name. Every stage reads and writes it in place.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "common/files.h"

namespace spotentry {

// The data fields of a day, numbered as the profile file and the field order number them.
enum class FieldCode : std::int16_t {
  DAY = 1,
  SEE = 2,
  UT = 3,
  G = 4,
  S = 5,
  W = 6,
  NG = 7,
  SG = 8,
  NS = 9,
  SS = 10,
  OTHER = 11,  // a placeholder column whose typed value is not kept
};

inline constexpr int MAX_FIELD_SLOTS = 11;
inline constexpr int MAX_INFO_LINES = 10;
// The identifier is at most this long once read, and exactly this long on every report.
inline constexpr std::size_t OBSERVER_ID_LENGTH = 4;

// The order in which the observer keys in the fields of a day. Slot 1 stands for the day.
struct FieldOrder {
  std::array<FieldCode, MAX_FIELD_SLOTS> slots{};
  int NFIELDS = 0;  // slots in use, counted from slot 1

  // Slots are numbered 1 to 11.
  FieldCode& slot(int i) { return slots.at(static_cast<std::size_t>(i - 1)); }
  FieldCode slot(int i) const { return slots.at(static_cast<std::size_t>(i - 1)); }
};

struct ObserverProfile {
  std::string observer_id;
  std::string observer_name;
  std::string address1;
  std::string address2;
  std::string address3;
  std::string email;
  std::array<std::string, MAX_INFO_LINES> info_lines{};  // info_lines[0] is line 1
  int NINFO = 0;
  FieldOrder field_order;
};

// How the report file was chosen: a new file, or the answer to "Append?" about an existing one.
enum class AppendAnswer {
  NEW_FILE,
  YES,    // "Y" or an empty answer: the days follow the file's last line
  NO,     // "N": another name is asked for
  OTHER,  // any other answer: the days follow a further header
};

struct ProgramState {
  ObserverProfile profile;
  // Numeric seeing codes are turned into letters unless this is "N".
  std::string numeric_substitution;
  std::string month_year_text;   // e.g. "JANUARY 1996"
  std::string year_month_code;   // e.g. "9601"
  std::string report_file_name;  // empty: the observer ends the run
  AppendAnswer append_answer = AppendAnswer::NEW_FILE;
  TextFile report_file;
  int days_written = 0;  // day lines this run has put in report_file
};

// The start-up values: the identity field order (slot i holds code i) with 10 slots in use.
// The key codes are the constants of console/keys.h.
void set_start_up_values(ProgramState& state);

}  // namespace spotentry
