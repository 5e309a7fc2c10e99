// What the screen model's cells look like on a terminal of given capabilities, and the first
// cell where a terminal's cells (read from tmux or a test terminal) show something else.
#pragma once

#include <string>
#include <vector>

#include "common/cp437.h"
#include "console/screen.h"
#include "support/pane_cells.h"
#include "terminal/renderer.h"
#include "terminal/terminfo.h"

namespace spotentry::testing {

// The glyph of a character byte as the terminal is sent it: UTF-8, or its ASCII stand-in.
inline std::string glyph_text(unsigned char character, bool utf8) {
  std::string text;
  if (utf8) {
    append_utf8(text, cp437_to_unicode(character));
  } else {
    text = std::string(1, cp437_ascii_fallback(character));
  }
  return text;
}

inline PaneCell model_cell(const Screen& screen, int row, int column,
                           const TerminalCapabilities& caps, bool utf8) {
  const int colour = screen.colour_at(row, column);
  const int foreground = colour & 0x0F;
  const int background = colour >> 4;
  const bool can_bold = !caps.bold.empty() && !caps.sgr0.empty();
  const bool can_reverse = !caps.rev.empty() && !caps.sgr0.empty();
  static constexpr int ANSI_ORDER[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  auto ansi = [](int c) { return ANSI_ORDER[c & 7] + (c & 8); };
  PaneCell cell;
  cell.text = glyph_text(screen.character_at(row, column), utf8);
  switch (palette_for(caps)) {
    case Palette::SIXTEEN:
      cell.foreground = ansi(foreground);
      cell.background = ansi(background);
      break;
    case Palette::EIGHT:
      cell.foreground = ansi(foreground & 7);
      cell.background = ansi(background & 7);
      cell.bold = (foreground & 8) != 0 && can_bold;
      break;
    case Palette::MONOCHROME:
      cell.bold = (foreground & 8) != 0 && can_bold;
      cell.reverse = background != 0 && can_reverse;
      break;
  }
  return cell;
}

inline std::string describe(const PaneCell& c) {
  return "\"" + c.text + "\" foreground " + std::to_string(c.foreground) + " background " +
         std::to_string(c.background) + (c.bold ? " bold" : "") + (c.reverse ? " reverse" : "") +
         (c.other ? " other" : "");
}

// Empty when `cells` (rows from the top; a row may end early, the rest unwritten) show the
// model's 80x25 cells; otherwise the first difference. A blank shows no foreground.
inline std::string cells_difference(const std::vector<std::vector<PaneCell>>& cells,
                                    const Screen& screen, const TerminalCapabilities& caps,
                                    bool utf8) {
  const PaneCell unwritten{" "};
  for (int row = 1; row <= Screen::ROWS; ++row) {
    for (int column = 1; column <= Screen::COLUMNS; ++column) {
      const PaneCell want = model_cell(screen, row, column, caps, utf8);
      const bool present = row <= static_cast<int>(cells.size()) &&
                           column <= static_cast<int>(cells[row - 1].size());
      const PaneCell& have = present ? cells[row - 1][column - 1] : unwritten;
      const bool same =
          have.text == want.text && have.background == want.background &&
          have.reverse == want.reverse && !have.other &&
          (want.text == " " || (have.foreground == want.foreground && have.bold == want.bold));
      if (!same) {
        return "row " + std::to_string(row) + " column " + std::to_string(column) + ": shows " +
               describe(have) + ", the model " + describe(want);
      }
    }
  }
  return "";
}

}  // namespace spotentry::testing
