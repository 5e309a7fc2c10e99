// The screen on which the days of the month are keyed in.
#pragma once

#include <cstddef>
#include <string_view>

#include "console/console.h"
#include "console/entry_window.h"
#include "format/observer_profile.h"

namespace spotentry {

inline constexpr int DAY_COLUMN = 3;
// A day's row is blanked from column 1 to here; column 80 is never touched.
inline constexpr int ROW_COLUMNS = 79;
// A day's row shows at most this many of the first characters of its remark, after its fields
// (entry/month_view.h).
inline constexpr std::size_t REMARK_COPY_LENGTH = 20;

// Slot p (2 to 11) is typed on the day's row from this column, the third of its heading cell.
inline constexpr int entry_column(int slot) {
  return 7 * slot - 6;
}

// The cells of a slot's own field, from its entry column: its value is typed and read there
// only, so the fields beside it keep what they show.
inline constexpr int SLOT_CELLS = 7;

// The seven-column heading of a field code; nothing for the day or an unknown code.
std::string_view field_heading(FieldCode code);

// Clears the screen and draws the title, month and heading rows; leaves rows 5 to 20 as the
// text window with the cursor at row 5, column 1.
void draw_entry_screen(Console& console, const ObserverProfile& profile,
                       std::string_view month_year_text);

}  // namespace spotentry
