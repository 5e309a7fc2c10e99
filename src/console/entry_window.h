// The rows of the day entry screen that the entry screen and the status line must agree on: the
// status line restores the window the entry screen scrolls in.
#pragma once

namespace spotentry {

// The scrolling window in which each day takes a row.
inline constexpr int ENTRY_WINDOW_TOP = 5;
inline constexpr int ENTRY_WINDOW_BOTTOM = 20;
// The status line below it.
inline constexpr int STATUS_ROW = 22;
// The status line holds columns 1 to 79; column 80 is never touched.
inline constexpr int STATUS_WIDTH = 79;

}  // namespace spotentry
