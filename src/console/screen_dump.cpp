#include "console/screen_dump.h"

#include "common/text.h"
#include "common/cp437.h"

namespace spotentry {

namespace {

void append_utf8(std::string& out, char32_t code_point) {
  if (code_point < 0x80) {
    out += static_cast<char>(code_point);
  } else if (code_point < 0x800) {
    out += static_cast<char>(0xC0 | (code_point >> 6));
    out += static_cast<char>(0x80 | (code_point & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (code_point >> 12));
    out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code_point & 0x3F));
  }
}

}  // namespace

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
