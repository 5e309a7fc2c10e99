// The field editor: every answer of the program is typed through it, in place on one row of the
// screen, starting at the cursor. The screen is the edit buffer: the caller shows the proposed
// value at the cursor, and the answer is read back from the row when the edit ends.
#pragma once

#include <cstdint>
#include <string>

#include "console/console.h"

namespace spotentry {

// 0: a word field (the answer is the first word at or right of the start column);
// n > 0: a fixed field of n columns from the start column (the answer is all n cells).
using EditArg = std::int16_t;

// Drawn instead of a blank in the highlighted cursor cell.
inline constexpr unsigned char BLOCK_GLYPH = 254;

// Returns the field read back after Enter or Down, or KEY_ESC / KEY_UP when the edit was left
// with Esc or Up. The cursor ends at column 1 of the row below the edit row.
std::string edit_field(Console& console, EditArg edit_arg);

}  // namespace spotentry
