// A tmux pane cell by cell, read from `capture-pane -p -e` (TmuxSession::capture_with_attributes):
// each cell's character and the colours and emphasis the terminal shows it in, whatever SGR
// sequences the program chose to get there.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace spotentry::testing {

struct PaneCell {
  std::string text;     // the character, as UTF-8
  int foreground = -1;  // 0-255 as the SGR sequences set it; -1: the terminal's default
  int background = -1;
  bool bold = false;
  bool reverse = false;
  bool other = false;  // any other attribute: underline, italics, blink, dim ...
};

// The colour a cell's text is seen in, 0-15 in ANSI order (8-15 the bright ones), or -1 for the
// default: bold on one of the first eight colours shows as its bright form, as on terminals of
// eight colours.
inline int shown_foreground(const PaneCell& cell) {
  if (cell.bold && cell.foreground >= 0 && cell.foreground < 8) return cell.foreground + 8;
  return cell.foreground;
}

namespace pane_cells_detail {

// Applies the parameters of one SGR sequence ("1;33", "38;5;11", "" for a reset).
inline void apply_sgr(std::string_view parameters, PaneCell& look) {
  std::vector<int> codes;
  int value = 0;
  bool any = false;
  for (char c : parameters) {
    if (c >= '0' && c <= '9') {
      value = value * 10 + (c - '0');
      any = true;
    } else if (c == ';' || c == ':') {
      codes.push_back(any ? value : 0);
      value = 0;
      any = false;
    }
  }
  codes.push_back(any ? value : 0);
  for (std::size_t i = 0; i < codes.size(); ++i) {
    const int code = codes[i];
    if (code == 0) {
      look = PaneCell{};
    } else if (code == 1) {
      look.bold = true;
    } else if (code == 22) {
      look.bold = false;
    } else if (code == 7) {
      look.reverse = true;
    } else if (code == 27) {
      look.reverse = false;
    } else if (code >= 30 && code <= 37) {
      look.foreground = code - 30;
    } else if (code >= 90 && code <= 97) {
      look.foreground = code - 90 + 8;
    } else if (code == 39) {
      look.foreground = -1;
    } else if (code >= 40 && code <= 47) {
      look.background = code - 40;
    } else if (code >= 100 && code <= 107) {
      look.background = code - 100 + 8;
    } else if (code == 49) {
      look.background = -1;
    } else if ((code == 38 || code == 48) && i + 1 < codes.size()) {
      int& colour = code == 38 ? look.foreground : look.background;
      if (codes[i + 1] == 5 && i + 2 < codes.size()) {
        colour = codes[i + 2];
        i += 2;
      } else if (codes[i + 1] == 2 && i + 4 < codes.size()) {
        colour = 256;  // a true colour: none of the 256 indexed ones
        i += 4;
      }
    } else if (code >= 2 && code <= 9) {
      look.other = true;
    } else if (code >= 23 && code <= 29) {
      look.other = false;
    }
  }
}

}  // namespace pane_cells_detail

// The rows of the capture, each a list of cells from column 1. The attributes run on from one
// row to the next, as tmux writes them only where they change.
inline std::vector<std::vector<PaneCell>> read_pane_cells(std::string_view captured) {
  std::vector<std::vector<PaneCell>> rows(1);
  PaneCell look;
  for (std::size_t i = 0; i < captured.size();) {
    const char c = captured[i];
    if (c == '\n') {
      rows.emplace_back();
      ++i;
    } else if (c == '\x1b' && i + 1 < captured.size() && captured[i + 1] == '[') {
      std::size_t end = i + 2;
      while (end < captured.size() && !(captured[end] >= 0x40 && captured[end] <= 0x7e)) ++end;
      if (end < captured.size() && captured[end] == 'm') {
        pane_cells_detail::apply_sgr(captured.substr(i + 2, end - i - 2), look);
      }
      i = end + 1;
    } else {
      std::size_t length = 1;
      while (i + length < captured.size() &&
             (static_cast<unsigned char>(captured[i + length]) & 0xC0) == 0x80) {
        ++length;
      }
      PaneCell cell = look;
      cell.text = std::string(captured.substr(i, length));
      rows.back().push_back(cell);
      i += length;
    }
  }
  if (rows.back().empty()) rows.pop_back();
  return rows;
}

}  // namespace spotentry::testing
