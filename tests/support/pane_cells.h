// The cells of a tmux pane read from `capture-pane -e -p -N`: each cell's character and its
// colours and attributes, for comparing what a terminal shows with the screen model.
#pragma once

#include <cctype>
#include <string>
#include <vector>

namespace spotentry::testing {

struct PaneCell {
  char32_t glyph = ' ';
  int foreground = -1;  // 0-255; -1: the terminal's default
  int background = -1;
  bool bold = false;
  bool reverse = false;
  bool other = false;  // any other attribute (underline, italics, blink, dim ...)
};

// Parses a capture of `rows` rows of `columns` cells. The capture carries its attributes from
// one line to the next; cells missing at the end of a line were never written (default).
inline std::vector<std::vector<PaneCell>> parse_pane(const std::string& capture, int rows,
                                                     int columns) {
  std::vector<std::vector<PaneCell>> cells(rows, std::vector<PaneCell>(columns));
  PaneCell pen;
  int row = 0;
  int column = 0;
  auto apply = [&pen](std::vector<int> codes) {
    if (codes.empty()) codes.push_back(0);
    for (std::size_t i = 0; i < codes.size(); ++i) {
      const int code = codes[i];
      if (code == 0) {
        const char32_t glyph = pen.glyph;
        pen = PaneCell{};
        pen.glyph = glyph;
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
      } else if (code == 23 || code == 24 || code == 25 || code == 29) {
        pen.other = false;
      } else {
        pen.other = true;
      }
    }
  };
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
      if (j < capture.size() && capture[j] == 'm') apply(codes);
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

}  // namespace spotentry::testing
