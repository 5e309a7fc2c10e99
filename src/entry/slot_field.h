// One data field of the day being keyed in: seeing, universal time, one of the seven counts, or
// the placeholder column. Each is typed on the day's row at its slot's entry column.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "console/console.h"
#include "format/day_record.h"
#include "format/observer_profile.h"

namespace spotentry {

enum class FieldOutcome {
  next,  // the field is done: go on with the next slot
  back,  // the observer pressed Up: go back one slot
};

// Where the record keeps the count of `code`; null for a code that is no count.
std::int16_t DayRecord::*count_of(FieldCode code);

// The four hemisphere counts: an empty answer leaves them "not given".
bool is_hemisphere_count(FieldCode code);

// Whether the code has a field on the day's row (the day itself has its own field).
bool has_slot_field(FieldCode code);

// The seeing as typed, with the numeric codes 0 to 4 turned into E, G, F, P, B and an empty
// field into " --- ", unless numeric_substitution is "N". Not yet cut or filled to 5.
std::string substitute_seeing(std::string_view typed, std::string_view numeric_substitution);

// The seeing as the record keeps it: cut or filled with blanks to exactly 5 characters.
std::string fit_seeing(std::string_view seeing);

// A universal time of 3 characters gets a "0" in front; one of 4 stays. Nothing for any other
// length.
std::optional<std::string> four_character_time(std::string_view typed);

// Runs the field of slot `slot` (2 to 11, a slot whose code has a field). The cursor stands on
// the day's row at the slot's entry column; on return it rests at column 1 of the row below,
// and the record holds the field's new value. A universal time that breaks its rules, a
// negative count or one outside -32768..32767, is refused on the status line and edited again in
// place.
FieldOutcome enter_slot_field(Console& console, const ObserverSettings& observer, DayRecord& record,
                              int slot);

}  // namespace spotentry
