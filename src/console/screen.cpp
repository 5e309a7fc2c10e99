/*
 * Keeps the screen in memory and marks the positions whose contents change. Text enters through
 * write, which hands each byte to put and calls new_line once a full row must wrap; new_line moves
 * the cursor or scrolls the window. Cells are found through row_slot_, while the change marks
 * belong to screen positions.
 */
#include "console/screen.h"

#include <algorithm>
#include <numeric>

namespace spotentry {

Screen::Screen() {
  std::iota(row_slot_.begin(), row_slot_.end(), 0);
  // put skips a cell that already holds the same value, so without these marks the untouched
  // blanks would never count as changed.
  row_changed_.fill(true);
}

void Screen::put(int row, int column, unsigned char character, std::uint8_t colour) {
  Cell& target = cell(row, column);
  if (target.character == character && target.colour == colour) return;
  target.character = character;
  target.colour = colour;
  changed_[index(row, column)] = true;
  cells_changed_in_row_[row - 1] = true;
}

void Screen::clear() {
  for (int row = 1; row <= ROWS; ++row) {
    for (int column = 1; column <= COLUMNS; ++column) put(row, column, ' ', colour_);
  }
  row_ = window_top_;
  column_ = 1;
  wrap_pending_ = false;
}

void Screen::locate(int row, int column) {
  row_ = std::clamp(row, 1, ROWS);
  column_ = std::clamp(column, 1, COLUMNS);
  wrap_pending_ = false;
}

void Screen::set_cursor_visible(bool visible) {
  cursor_visible_ = visible;
}

void Screen::set_cursor_shape(CursorShape shape) {
  cursor_shape_ = shape;
}

std::string Screen::row_text(int row, int first, int last) const {
  std::string text;
  for (int column = std::max(first, 1); column <= std::min(last, COLUMNS); ++column) {
    text += static_cast<char>(character_at(row, column));
  }
  return text;
}

void Screen::write(std::string_view text) {
  for (const char c : text) {
    // The wrap waits for a further byte, so 80 characters from column 1 of the window's last row
    // do not scroll it.
    if (wrap_pending_) new_line();
    put(row_, column_, static_cast<unsigned char>(c), colour_);
    if (column_ < COLUMNS) {
      ++column_;
    } else {
      wrap_pending_ = true;
    }
  }
}

void Screen::new_line() {
  wrap_pending_ = false;
  column_ = 1;
  // Below the window nothing scrolls: on row 25 the cursor just returns to column 1.
  if (row_ == window_bottom_) {
    scroll_window_up();
  } else if (row_ < ROWS) {
    ++row_;
  }
}

void Screen::write_line(std::string_view text) {
  write(text);
  new_line();
}

// Scrolls by handing each row of the window the cells of the row below; the top row's cells
// become the blank bottom row. Every row of the window counts as changed.
void Screen::scroll_window_up() {
  std::uint8_t* const first = &row_slot_[window_top_ - 1];
  std::uint8_t* const last = &row_slot_[window_bottom_ - 1];
  // For a window of rows 5 to 20, unscrolled slots 4..19 become 5..19, 4, so *last now names the
  // old top row's cells.
  std::rotate(first, first + 1, last + 1);
  Cell* const bottom = &cells_[*last * COLUMNS];
  std::fill(bottom, bottom + COLUMNS, Cell{' ', colour_});
  std::fill(row_changed_.begin() + (window_top_ - 1), row_changed_.begin() + window_bottom_, true);
}

void Screen::set_colour(int foreground, int background) {
  colour_ = make_colour(foreground, background);
}

void Screen::set_window(int top, int bottom) {
  top = std::clamp(top, 1, ROWS);
  // Needs the clamped top as its lower limit: set_window(30, 10) gives rows 25 to 25.
  bottom = std::clamp(bottom, top, ROWS);
  window_top_ = top;
  window_bottom_ = bottom;
  locate(top, 1);
}

void Screen::clear_changes() {
  changed_.fill(false);
  row_changed_.fill(false);
  cells_changed_in_row_.fill(false);
  ++changes_cleared_;
}

}  // namespace spotentry
