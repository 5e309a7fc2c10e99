// The terminal's own description: the terminfo strings, numbers and flags the renderer works
// from, read once into a plain table, so the drawing can also run over a table in tests.
#pragma once

#include <string>

namespace spotentry {

struct TerminalCapabilities {
  // Strings without their padding marks; empty when the terminal has no such capability.
  std::string cup, home, cr, cub1, cub, cuf1, cuf, hpa, cuu1, cuu, cud1, cud, vpa;
  std::string csr, ind, clear;
  std::string sgr0, bold, rev, setaf, setab;
  std::string civis, cnorm, cvvis, bel, flash;
  std::string smcup, rmcup;
  std::string cursor_style;  // Ss, the extension that sets the cursor's shape
  int colours = -1;
  int pairs = -1;
  bool auto_margins = false;  // am: a write into the last column moves to the next row
  bool late_wrap = false;     // xenl: ... but only when the next character comes
};

// Loads the description of `term` (setupterm on `fd`, which gives the size); false when this
// system knows no such terminal. The description stays loaded until the next load.
bool load_terminal_description(const char* term, int fd);

// The capabilities of the description loaded last.
TerminalCapabilities loaded_capabilities();

// Loads `term` and reads its capabilities; nothing when it is not known.
bool read_capabilities(const char* term, TerminalCapabilities& out);

// A parameterised capability with its parameters put in; empty when `capability` is.
std::string with_parameters(const std::string& capability, int first, int second = 0);

}  // namespace spotentry
