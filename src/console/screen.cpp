#include "console/screen.h"

#include <algorithm>

namespace spotentry {

Screen::Screen() { changed_.fill(true); }

void Screen::put(int row, int column, unsigned char character, std::uint8_t colour) {
  Cell& cell = cells_[index(row, column)];
  if (cell.character == character && cell.colour == colour) return;
  cell.character = character;
  cell.colour = colour;
  changed_[index(row, column)] = true;
  any_changed_ = true;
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

void Screen::set_cursor_visible(bool visible) { cursor_visible_ = visible; }

void Screen::set_cursor_shape(CursorShape shape) { cursor_shape_ = shape; }

unsigned char Screen::character_at(int row, int column) const {
  return cells_[index(std::clamp(row, 1, ROWS), std::clamp(column, 1, COLUMNS))].character;
}

std::uint8_t Screen::colour_at(int row, int column) const {
  return cells_[index(std::clamp(row, 1, ROWS), std::clamp(column, 1, COLUMNS))].colour;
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

void Screen::scroll_window_up() {
  for (int row = window_top_; row < window_bottom_; ++row) {
    for (int column = 1; column <= COLUMNS; ++column) {
      const Cell& below = cells_[index(row + 1, column)];
      put(row, column, below.character, below.colour);
    }
  }
  for (int column = 1; column <= COLUMNS; ++column) put(window_bottom_, column, ' ', colour_);
}

void Screen::set_colour(int foreground, int background) {
  colour_ = make_colour(foreground, background);
}

void Screen::set_window(int top, int bottom) {
  top = std::clamp(top, 1, ROWS);
  bottom = std::clamp(bottom, top, ROWS);
  window_top_ = top;
  window_bottom_ = bottom;
  locate(top, 1);
}

void Screen::clear_changes() {
  changed_.fill(false);
  any_changed_ = false;
}

}  // namespace spotentry
