// A small terminal for tests: it takes the bytes the renderer sends and keeps the cells they
// leave, the way the terminals the program supports treat them (cursor motion, scroll region,
// the wait to wrap after the last column, colours and attributes).
#pragma once

#include <string>
#include <vector>

#include "support/pane_cells.h"

namespace spotentry::testing {

// Feeds bytes through a small parser that turns each into a cell write, a cursor move or a change
// of state. Printable characters go to put(), which stamps them with the current pen, while escape
// sequences are split into a final byte and numbers and handed to control(). Both paths share the
// cursor, the scroll margins and the pending wrap, so the order of the bytes decides the result.
// Tests read the grid and the cursor back through the accessors.
class TerminalEmulator {
 public:
  // Both sizes must be at least 1, because put() writes to the cursor's cell unchecked and the
  // cursor starts at 0,0.
  TerminalEmulator(int rows, int columns, bool utf8, bool auto_margins = true,
                   bool late_wrap = true)
      : rows_(rows),
        columns_(columns),
        utf8_(utf8),
        auto_margins_(auto_margins),
        late_wrap_(late_wrap),
        bottom_(rows - 1),
        cells_(rows, std::vector<PaneCell>(columns)) {}

  // A sequence or multi-byte character has to be whole within one call, as no half-read state is
  // kept for the next.
  void feed(const std::string& bytes) {
    for (std::size_t i = 0; i < bytes.size();) i = step(bytes, i);
  }

  const std::vector<std::vector<PaneCell>>& cells() const { return cells_; }
  int cursor_row() const { return row_; }
  int cursor_column() const { return column_; }
  bool cursor_visible() const { return visible_; }

  // Something else drew over the terminal (a shell while the program was stopped).
  void scribble() {
    for (auto& row : cells_) {
      for (PaneCell& cell : row) cell = PaneCell{U'%', 2, 5, true, false, false};
    }
  }

 private:
  // Returns the index of the next unread byte, which may lie past the end when the input is cut
  // short; the loop in feed() then stops.
  std::size_t step(const std::string& bytes, std::size_t i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    switch (byte) {
      case '\b':
        if (column_ > 0) --column_;
        wrap_pending_ = false;
        return i + 1;
      case '\r':
        column_ = 0;
        wrap_pending_ = false;
        return i + 1;
      case '\n':
        line_feed();
        return i + 1;
      case 0x1b:
        return escape(bytes, i + 1);
      default:
        break;
    }
    if (byte < 0x20 || byte == 0x7f) return i + 1;  // bell, shift in/out, cancel
    int length = 1;
    char32_t glyph = byte;
    if (utf8_ && byte >= 0xC0) {
      length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
      // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. E2 82
      // AC gives 2, then 0x82, then 0x20AC.
      glyph = byte & (0x3F >> (length - 1));
      for (int k = 1; k < length && i + k < bytes.size(); ++k) {
        glyph = (glyph << 6) | (static_cast<unsigned char>(bytes[i + k]) & 0x3F);
      }
    }
    put(glyph);
    return i + length;
  }

  void put(char32_t glyph) {
    // With 80 columns the 80th character leaves the cursor at column 79; only the 81st moves it to
    // the next row, so a full last line doesn't scroll by itself.
    if (wrap_pending_) {
      column_ = 0;
      line_feed();
    }
    PaneCell cell = pen_;
    cell.glyph = glyph;
    cells_[row_][column_] = cell;
    if (column_ + 1 < columns_) {
      ++column_;
    } else if (auto_margins_ && late_wrap_) {
      wrap_pending_ = true;
    } else if (auto_margins_) {
      column_ = 0;
      line_feed();
    }
  }

  // The column stays as it is. Only the bottom margin scrolls; a cursor below the region stops at
  // the last row.
  void line_feed() {
    wrap_pending_ = false;
    if (row_ == bottom_) {
      scroll_up();
    } else if (row_ + 1 < rows_) {
      ++row_;
    }
  }

  void scroll_up() {
    // Copying runs from the top so that each source row is still intact when read; scroll_down()
    // runs the other way for the same reason.
    for (int r = top_; r < bottom_; ++r) cells_[r] = cells_[r + 1];
    cells_[bottom_].assign(columns_, erased());
  }

  void scroll_down() {
    for (int r = bottom_; r > top_; --r) cells_[r] = cells_[r - 1];
    cells_[top_].assign(columns_, erased());
  }

  // Erasing fills with the current background, as most terminals do.
  PaneCell erased() const {
    PaneCell cell;
    cell.background = pen_.background;
    return cell;
  }

  std::size_t escape(const std::string& bytes, std::size_t i) {
    if (i >= bytes.size()) return i;
    const char kind = bytes[i];
    if (kind == '(' || kind == ')') return i + 2;  // character set
    if (kind == 'M') {                             // reverse index
      if (row_ == top_) {
        scroll_down();
      } else if (row_ > 0) {
        --row_;
      }
      return i + 1;
    }
    if (kind != '[') return i + 1;
    std::size_t j = i + 1;
    const bool is_private = j < bytes.size() && (bytes[j] == '?' || bytes[j] == '>');
    if (is_private) ++j;
    std::vector<int> parameters;
    int value = 0;
    bool any = false;
    bool intermediate = false;
    for (; j < bytes.size(); ++j) {
      const char c = bytes[j];
      if (c >= '0' && c <= '9') {
        value = value * 10 + (c - '0');
        any = true;
      } else if (c == ';') {
        // An omitted number is stored as -1: "5;;7" gives 5, -1, 7. The push after the loop means
        // the list is never empty, so p[0] can be read unchecked.
        parameters.push_back(any ? value : -1);
        value = 0;
        any = false;
      } else if (c == ' ') {
        intermediate = true;
      } else {
        break;
      }
    }
    parameters.push_back(any ? value : -1);
    if (j >= bytes.size()) return j;
    const char final_byte = bytes[j];
    if (is_private) {
      if (parameters[0] == 25 && (final_byte == 'h' || final_byte == 'l')) {
        visible_ = final_byte == 'h';
      }
      return j + 1;
    }
    if (intermediate) return j + 1;  // the cursor's shape
    control(final_byte, parameters);
    return j + 1;
  }

  void control(char final_byte, const std::vector<int>& p) {
    // Missing, omitted and zero parameters all take the fallback.
    auto at = [&p](std::size_t k, int fallback) {
      return k < p.size() && p[k] > 0 ? p[k] : fallback;
    };
    auto clamp = [](int v, int low, int high) { return v < low ? low : v > high ? high : v; };
    const int n = at(0, 1);
    // A colour change between the last column and the next character must not cancel the wrap.
    if (final_byte != 'm') wrap_pending_ = false;
    switch (final_byte) {
      case 'H':
        row_ = clamp(at(0, 1) - 1, 0, rows_ - 1);
        column_ = clamp(at(1, 1) - 1, 0, columns_ - 1);
        break;
      case 'A':
        // A cursor inside or below the region stops at the top margin, one above it at row 0: with
        // top_ 5, moving up 10 from row 7 ends at 5.
        row_ = clamp(row_ - n, row_ >= top_ ? top_ : 0, rows_ - 1);
        break;
      case 'B':
        row_ = clamp(row_ + n, 0, row_ <= bottom_ ? bottom_ : rows_ - 1);
        break;
      case 'C':
        column_ = clamp(column_ + n, 0, columns_ - 1);
        break;
      case 'D':
        column_ = clamp(column_ - n, 0, columns_ - 1);
        break;
      case 'G':
        column_ = clamp(n - 1, 0, columns_ - 1);
        break;
      case 'd':
        row_ = clamp(n - 1, 0, rows_ - 1);
        break;
      case 'r':
        top_ = clamp(at(0, 1) - 1, 0, rows_ - 1);
        // The bottom is held at or below the top, so the scroll loops stay within the grid.
        // Without parameters the region is the whole screen.
        bottom_ = clamp(at(1, rows_) - 1, top_, rows_ - 1);
        row_ = column_ = 0;
        break;
      case 'J':
        if (p[0] == 2) {
          for (auto& row : cells_) row.assign(columns_, erased());
        } else {
          for (int c = column_; c < columns_; ++c) cells_[row_][c] = erased();
          for (int r = row_ + 1; r < rows_; ++r) cells_[r].assign(columns_, erased());
        }
        break;
      case 'm':
        apply_sgr(p, pen_);
        break;
      default:
        break;  // modes and the like
    }
  }

  int rows_;
  int columns_;
  bool utf8_;
  bool auto_margins_;
  bool late_wrap_;
  int top_ = 0;
  // Margins are zero-based and inclusive.
  int bottom_;
  int row_ = 0;
  int column_ = 0;
  bool wrap_pending_ = false;
  bool visible_ = true;
  PaneCell pen_;
  std::vector<std::vector<PaneCell>> cells_;
};

}  // namespace spotentry::testing
