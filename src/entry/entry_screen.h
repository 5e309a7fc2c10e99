// The screen on which the days of the month are keyed in.
#pragma once

#include "console/console.h"
#include "flow/program_state.h"

namespace spotentry {

// Clears the screen and draws the title, month and heading rows; leaves rows 5 to 20 as the
// text window with the cursor at row 5, column 1.
void draw_entry_screen(Console& console, const ProgramState& state);

}  // namespace spotentry
