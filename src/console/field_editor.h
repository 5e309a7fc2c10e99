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

// How an edit ended.
enum class EditEnd {
  ACCEPTED,  // Enter or Down: the field was read back
  ESC,
  UP,
};

struct EditResult {
  EditEnd end;
  std::string text;  // the field read back; empty after Esc or Up, which read nothing back
};

// Takes the keys already waiting first, as typed. The cursor ends at column 1 of the row below
// the edit row.
EditResult edit_field(Console& console, EditArg edit_arg);

// A word field of its own `cells` cells from the cursor, as one of the fields side by side on a
// row: the row ends for it after its last cell, so its blanking, its read-back, its shifts and
// its cursor stay within them, and the fields beside it keep what they show.
EditResult edit_word_field(Console& console, int cells);

}  // namespace spotentry
