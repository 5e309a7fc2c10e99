// Keys as the program compares them: an ordinary key is its one character, an extended key is
// two characters, a zero byte followed by the key's scan code.
//
// The terminal backend includes curses, whose macros use some of these names; keep this header
// out of files that include curses.h.
#pragma once

#include <string>

namespace spotentry {

using Key = std::string;

inline Key extended_key(int scan_code) { return Key{'\0', static_cast<char>(scan_code)}; }

inline const Key KEY_ENTER = "\r";
inline const Key KEY_ESC = "\x1b";
inline const Key KEY_BACKSPACE = "\b";
inline const Key KEY_TAB = "\t";
inline const Key KEY_UP = extended_key(72);
inline const Key KEY_DOWN = extended_key(80);
inline const Key KEY_LEFT = extended_key(75);
inline const Key KEY_RIGHT = extended_key(77);
inline const Key KEY_HOME = extended_key(71);
inline const Key KEY_END = extended_key(79);
inline const Key KEY_INSERT = extended_key(82);
inline const Key KEY_DELETE = extended_key(83);
inline const Key KEY_PAGE_UP = extended_key(73);
inline const Key KEY_PAGE_DOWN = extended_key(81);
inline const Key KEY_CTRL_LEFT = extended_key(115);
inline const Key KEY_CTRL_RIGHT = extended_key(116);
// F1 to F10 have the scan codes 59 to 68.
inline Key function_key(int n) { return extended_key(58 + n); }

}  // namespace spotentry
