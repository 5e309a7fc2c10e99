// The 80x25 text screen as the program sees it: cells of one character byte and one colour
// byte, the cursor, the current colour and the scrolling text window. It does no I/O; the
// terminal backend mirrors its changed cells, and the field editor reads answers back from it.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace spotentry {

// Colours of the standard 16-colour text palette.
enum Colour : std::uint8_t {
  BLACK = 0,
  LIGHT_GREY = 7,
  LIGHT_MAGENTA = 13,
  YELLOW = 14,
};

struct Cell {
  unsigned char character = ' ';
  std::uint8_t colour = LIGHT_GREY;  // foreground in the low four bits, background above
};

inline constexpr std::uint8_t make_colour(int foreground, int background) {
  return static_cast<std::uint8_t>((foreground & 0x0F) | ((background & 0x0F) << 4));
}

// Cursor shapes as a range of scan lines of the character cell.
struct CursorShape {
  int first_line = 7;
  int last_line = 7;
  bool operator==(const CursorShape&) const = default;
};
inline constexpr CursorShape UNDERLINE_CURSOR{7, 7};
inline constexpr CursorShape BLOCK_CURSOR{0, 7};

class Screen {
 public:
  static constexpr int ROWS = 25;
  static constexpr int COLUMNS = 80;

  Screen();

  // Blanks every cell in the current colour and puts the cursor on the window's first row,
  // column 1.
  void clear();

  // Places the cursor (1-based; values outside the screen are brought inside it).
  void locate(int row, int column);
  int cursor_row() const { return row_; }
  int cursor_column() const { return column_; }
  void set_cursor_visible(bool visible);
  bool cursor_visible() const { return cursor_visible_; }
  void set_cursor_shape(CursorShape shape);
  CursorShape cursor_shape() const { return cursor_shape_; }

  // Inline: the terminal reads every cell for every frame.
  unsigned char character_at(int row, int column) const { return clamped(row, column).character; }
  std::uint8_t colour_at(int row, int column) const { return clamped(row, column).colour; }
  // The characters of one row from `first` through `last` column, for tests and read-back.
  std::string row_text(int row, int first = 1, int last = COLUMNS) const;

  // Writes each byte of `text` into the cell at the cursor in the current colour and moves the
  // cursor right. Writing into column 80 leaves the cursor there; the next character written
  // goes to column 1 of the next row (scrolling as a line end does). No byte is interpreted.
  void write(std::string_view text);
  // Moves the cursor to column 1 of the next row; on the window's last row the window scrolls
  // up one row instead and the cursor goes to column 1 of that last row.
  void new_line();
  // write(text), then new_line().
  void write_line(std::string_view text = {});

  void set_colour(int foreground, int background);
  std::uint8_t colour() const { return colour_; }

  // Makes rows top..bottom the text window and moves the cursor to column 1 of row top.
  void set_window(int top, int bottom);
  void set_full_window() { set_window(1, ROWS); }
  int window_top() const { return window_top_; }
  int window_bottom() const { return window_bottom_; }

  void bell() { ++bells_; }
  // How many times the bell has rung since the screen was made.
  unsigned long bell_count() const { return bells_; }

  // Change tracking for the terminal backend: every cell written since the last call of
  // clear_changes() is marked, and every cell of the window when it scrolls.
  bool changed(int row, int column) const {
    return row_changed_[row - 1] || changed_[index(row, column)];
  }
  // Whether any cell of the row is marked.
  bool row_has_changes(int row) const {
    return row_changed_[row - 1] || cells_changed_in_row_[row - 1];
  }
  bool any_changed() const {
    for (int row = 1; row <= ROWS; ++row) {
      if (row_has_changes(row)) return true;
    }
    return false;
  }
  void clear_changes();
  // How many times clear_changes() has been called: a renderer that drew the screen last at
  // count n can trust the marks while the count is n (marks kept) or n + 1 (cleared after it).
  unsigned long changes_cleared() const { return changes_cleared_; }

 private:
  static int index(int row, int column) { return (row - 1) * COLUMNS + (column - 1); }
  // The cells of a row are kept wherever row_slot_ says, so that scrolling moves no cells.
  Cell& cell(int row, int column) { return cells_[row_slot_[row - 1] * COLUMNS + (column - 1)]; }
  const Cell& cell(int row, int column) const {
    return cells_[row_slot_[row - 1] * COLUMNS + (column - 1)];
  }
  const Cell& clamped(int row, int column) const {
    return cell(std::clamp(row, 1, ROWS), std::clamp(column, 1, COLUMNS));
  }
  void put(int row, int column, unsigned char character, std::uint8_t colour);
  void scroll_window_up();

  std::array<Cell, ROWS * COLUMNS> cells_{};
  std::array<std::uint8_t, ROWS> row_slot_{};  // where each row's cells are kept in cells_
  std::array<bool, ROWS * COLUMNS> changed_{};
  std::array<bool, ROWS> row_changed_{};
  std::array<bool, ROWS> cells_changed_in_row_{};
  unsigned long changes_cleared_ = 0;
  int row_ = 1;
  int column_ = 1;
  bool wrap_pending_ = false;  // the last write filled column 80
  bool cursor_visible_ = true;
  CursorShape cursor_shape_ = UNDERLINE_CURSOR;
  std::uint8_t colour_ = make_colour(LIGHT_GREY, BLACK);
  int window_top_ = 1;
  int window_bottom_ = ROWS;
  unsigned long bells_ = 0;
};

}  // namespace spotentry
