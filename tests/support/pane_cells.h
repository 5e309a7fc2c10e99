// The cells of a tmux pane read from `capture-pane -e -p -N`: each cell's character and its
// colours and attributes, and their comparison with the screen model's cells.
#pragma once

#include <cctype>
#include <sstream>
#include <string>
#include <vector>

#include "common/cp437.h"
#include "console/screen.h"
#include "terminal/renderer.h"
#include "terminal/terminfo.h"

namespace spotentry::testing {

struct PaneCell {
  char32_t glyph = ' ';
  int foreground = -1;  // 0-255; -1: the terminal's default
  int background = -1;
  bool bold = false;
  bool reverse = false;
  bool other = false;  // any other attribute (underline, italics, blink, dim ...)
};

// The colour a cell's text is seen in, 0-15 in ANSI order (8-15 the bright ones), or -1 for the
// default: bold on one of the first eight colours shows as its bright form, as on terminals of
// eight colours.
inline int shown_foreground(const PaneCell& cell) {
  if (cell.bold && cell.foreground >= 0 && cell.foreground < 8) return cell.foreground + 8;
  return cell.foreground;
}

// Applies the codes of one SGR sequence (none: a reset) to the attributes in `pen`.
inline void apply_sgr(std::vector<int> codes, PaneCell& pen) {
  if (codes.empty()) codes.push_back(0);
  for (std::size_t i = 0; i < codes.size(); ++i) {
    const int code = codes[i] < 0 ? 0 : codes[i];
    if (code == 0) {
      pen = PaneCell{};
    } else if (code == 1) {
      pen.bold = true;
    } else if (code == 7) {
      pen.reverse = true;
    } else if (code == 22) {
      pen.bold = false;
    } else if (code == 27) {
      pen.reverse = false;
    } else if (code >= 30 && code <= 37) {
      pen.foreground = code - 30;
    } else if (code == 39) {
      pen.foreground = -1;
    } else if (code >= 40 && code <= 47) {
      pen.background = code - 40;
    } else if (code == 49) {
      pen.background = -1;
    } else if (code >= 90 && code <= 97) {
      pen.foreground = code - 90 + 8;
    } else if (code >= 100 && code <= 107) {
      pen.background = code - 100 + 8;
    } else if ((code == 38 || code == 48) && i + 2 < codes.size() && codes[i + 1] == 5) {
      (code == 38 ? pen.foreground : pen.background) = codes[i + 2];
      i += 2;
    } else if (code >= 10 && code <= 19) {
      // fonts: linux's sgr0 picks the first
    } else if (code == 23 || code == 24 || code == 25 || code == 29) {
      pen.other = false;
    } else {
      pen.other = true;
    }
  }
}

// Parses a capture of `rows` rows of `columns` cells. The capture carries its attributes from
// one line to the next; cells missing at the end of a line were never written (default).
inline std::vector<std::vector<PaneCell>> parse_pane(const std::string& capture, int rows,
                                                     int columns) {
  std::vector<std::vector<PaneCell>> cells(rows, std::vector<PaneCell>(columns));
  PaneCell pen;
  int row = 0;
  int column = 0;
  for (std::size_t i = 0; i < capture.size();) {
    const auto byte = static_cast<unsigned char>(capture[i]);
    if (byte == '\n') {
      ++row;
      column = 0;
      ++i;
    } else if (byte == 0x1b && i + 1 < capture.size() && capture[i + 1] == '[') {
      std::vector<int> codes;
      int value = 0;
      bool digits = false;
      std::size_t j = i + 2;
      for (; j < capture.size() && !std::isalpha(static_cast<unsigned char>(capture[j])); ++j) {
        if (capture[j] == ';' || capture[j] == ':') {
          codes.push_back(value);
          value = 0;
          digits = false;
        } else if (std::isdigit(static_cast<unsigned char>(capture[j]))) {
          value = value * 10 + (capture[j] - '0');
          digits = true;
        }
      }
      if (digits || !codes.empty()) codes.push_back(value);
      if (j < capture.size() && capture[j] == 'm') apply_sgr(codes, pen);
      i = j + 1;
    } else {
      // One character of UTF-8.
      int length = byte < 0x80 ? 1 : byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
      char32_t glyph = length == 1 ? byte : byte & (0x3F >> (length - 1));
      for (int k = 1; k < length && i + k < capture.size(); ++k) {
        glyph = (glyph << 6) | (static_cast<unsigned char>(capture[i + k]) & 0x3F);
      }
      if (row < rows && column < columns) {
        cells[row][column] = pen;
        cells[row][column].glyph = glyph;
      }
      ++column;
      i += length;
    }
  }
  return cells;
}

// What the model's cell looks like on a terminal with these capabilities.
inline PaneCell model_cell(const Screen& screen, int row, int column,
                           const TerminalCapabilities& caps, bool utf8) {
  const Palette palette = palette_for(caps);
  const bool can_bold = !caps.bold.empty() && !caps.sgr0.empty();
  const bool can_reverse = !caps.rev.empty() && !caps.sgr0.empty();
  const unsigned char character = screen.character_at(row, column);
  const int colour = screen.colour_at(row, column);
  const int foreground = colour & 0x0F;
  const int background = colour >> 4;
  static constexpr int TERMINAL_COLOUR[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  auto terminal_colour = [](int c) { return TERMINAL_COLOUR[c & 7] + (c & 8); };
  PaneCell cell;
  cell.glyph = utf8 ? cp437_to_unicode(character)
                    : static_cast<unsigned char>(cp437_ascii_fallback(character));
  switch (palette) {
    case Palette::SIXTEEN:
      cell.foreground = terminal_colour(foreground);
      cell.background = terminal_colour(background);
      break;
    case Palette::EIGHT:
      cell.foreground = terminal_colour(foreground & 7);
      cell.background = terminal_colour(background & 7);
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
  std::ostringstream out;
  out << "U+" << std::hex << static_cast<unsigned>(c.glyph) << std::dec << " fg " << c.foreground
      << " bg " << c.background << (c.bold ? " bold" : "") << (c.reverse ? " reverse" : "")
      << (c.other ? " other" : "");
  return out.str();
}

// Empty when the cells show the screen model's 80x25 cells (a blank shows no foreground);
// otherwise the first difference.
inline std::string cells_difference(const std::vector<std::vector<PaneCell>>& cells,
                                    const Screen& screen, const TerminalCapabilities& caps,
                                    bool utf8) {
  for (int row = 1; row <= Screen::ROWS; ++row) {
    for (int column = 1; column <= Screen::COLUMNS; ++column) {
      const PaneCell want = model_cell(screen, row, column, caps, utf8);
      const PaneCell& have = cells[row - 1][column - 1];
      const bool same =
          have.glyph == want.glyph && have.background == want.background &&
          have.reverse == want.reverse && !have.other &&
          (want.glyph == ' ' || (have.foreground == want.foreground && have.bold == want.bold));
      if (!same) {
        return "row " + std::to_string(row) + " column " + std::to_string(column) + ": shows " +
               describe(have) + ", the model " + describe(want);
      }
    }
  }
  return "";
}

}  // namespace spotentry::testing
