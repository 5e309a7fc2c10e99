// The one-letter yes/no answer and the status line of the day entry.
#pragma once

#include <string>
#include <string_view>

#include "console/console.h"
#include "console/entry_window.h"
#include "console/field_editor.h"

namespace spotentry {

// The caller has written the question and its default letter with the cursor just right of
// the letter. Keys typed ahead never answer it: they are thrown away first, so the observer
// sees the question. The answer's text is its first character, upper-cased, or nothing.
EditResult ask_yes_no(Console& console);

// Shows the message on the status line (row 22); anything but the clearing message " " rings
// the bell and pauses. Leaves rows 5 to 20 as the text window and the cursor where it was.
void show_status(Console& console, std::string_view message);

// Shows the note on the status line without the bell or the pause; it stands until the next
// message. Leaves the window and the cursor as show_status does.
void show_note(Console& console, std::string_view note);

// Asks the yes/no question on the status line with N proposed (ask_yes_no: keys typed ahead
// never answer it). True when the answer is Y; Esc
// and Up say no. Clears the status line; the window and the cursor are left as show_status
// leaves them.
bool ask_on_status_line(Console& console, std::string_view question);

// A value refused and asked again: the message on the status line, then the keys typed
// meanwhile are thrown away, since they were meant for the fields that now come later.
void refuse(Console& console, std::string_view message);

// Throws away the keys typed ahead, after a refusal that is not shown on the status line.
void drop_typed_ahead(Console& console);

}  // namespace spotentry
