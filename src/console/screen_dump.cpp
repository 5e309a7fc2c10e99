/*
 * Converts the screen row by row from code page 437 to UTF-8; a blank row still gives its line
 * end, so rows keep their places.
 */
#include "console/screen_dump.h"

#include "common/cp437.h"
#include "common/text.h"

namespace spotentry {

std::string dump_screen(const Screen& screen) {
  std::string out;
  for (int row = 1; row <= Screen::ROWS; ++row) {
    std::string line;
    for (int column = 1; column <= Screen::COLUMNS; ++column) {
      append_utf8(line, cp437_to_unicode(screen.character_at(row, column)));
    }
    out += trim_right(line) + "\n";
  }
  return out;
}

}  // namespace spotentry
