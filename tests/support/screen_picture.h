// The whole screen at once: all 25 rows as text plus a mark for the cursor, so that a stray write
// anywhere on the screen fails a test, not only on the rows the test thought of looking at.
//
//   EXPECT_EQ(screen_picture(t.screen), picture({"Your name = Jane^", "", "second row"}));
//
// Each row is its 80 cells with the PC glyphs as UTF-8 (the blank-cell mark is "■") and the
// trailing blanks dropped; the cursor mark "^" stands just before the cell the cursor is on
// (after blanks up to it, when it is right of the text). Rows the expected picture leaves out
// are blank. gtest shows a failed comparison as a line-by-line diff.
#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "console/screen.h"
#include "console/screen_dump.h"

namespace spotentry::testing {

inline constexpr std::string_view CURSOR_MARK = "^";

// The expected screen: the rows given, then blank rows up to row 25, one line each.
inline std::string picture(const std::vector<std::string>& rows) {
  std::string text;
  int count = 0;
  for (const std::string& row : rows) {
    text += row + '\n';
    ++count;
  }
  for (; count < Screen::ROWS; ++count) text += '\n';
  return text;
}

inline std::string screen_picture(const Screen& screen) {
  std::istringstream dump(dump_screen(screen));
  std::string text;
  int row = 1;
  for (std::string line; std::getline(dump, line); ++row) {
    if (row == screen.cursor_row()) {
      // The byte offset of the cursor's cell: count characters, not the bytes of a glyph.
      std::size_t at = 0;
      for (int cell = 1; cell < screen.cursor_column(); ++cell) {
        if (at == line.size()) line += ' ';  // blanks up to a cursor right of the text
        do ++at;
        while (at < line.size() && (static_cast<unsigned char>(line[at]) & 0xC0) == 0x80);
      }
      line.insert(at, CURSOR_MARK);
    }
    text += line + '\n';
  }
  return text;
}

}  // namespace spotentry::testing
