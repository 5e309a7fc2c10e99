// The observer's profile as the program keeps it: who observes, the information lines of the
// report's header, and the order in which the fields of a day are keyed in.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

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
// The profile's file, in the working folder.
inline const std::string PROFILE_FILE_NAME = "SPROFILE.DAT";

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

// What the profile gives a run: the profile itself, and how the seeing field takes numbers.
struct ObserverSettings {
  ObserverProfile profile;
  // Numeric seeing codes are turned into letters unless this is "N".
  std::string numeric_substitution;
};

}  // namespace spotentry
