#include "console/screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace spotentry {
namespace {

TEST(ScreenModel, WritesAtTheCursorInTheCurrentColour) {
  Screen screen;
  screen.locate(3, 10);
  screen.set_colour(YELLOW, BLACK);
  screen.write("abc");
  EXPECT_EQ(screen.row_text(3, 10, 12), "abc");
  EXPECT_EQ(screen.colour_at(3, 11), make_colour(YELLOW, BLACK));
  EXPECT_EQ(screen.colour_at(3, 13), make_colour(LIGHT_GREY, BLACK));
  EXPECT_EQ(screen.cursor_row(), 3);
  EXPECT_EQ(screen.cursor_column(), 13);
  EXPECT_EQ(screen.character_at(3, 9), ' ');
}

TEST(ScreenModel, ColumnEightyHoldsTheCursorUntilTheNextCharacter) {
  Screen screen;
  screen.locate(1, 79);
  screen.write("xy");
  EXPECT_EQ(screen.cursor_row(), 1);
  EXPECT_EQ(screen.cursor_column(), 80);
  screen.write("z");  // wraps onto the next row
  EXPECT_EQ(screen.character_at(2, 1), 'z');
  EXPECT_EQ(screen.cursor_row(), 2);
  EXPECT_EQ(screen.cursor_column(), 2);
  // A line end after a full row moves down one row only.
  screen.locate(4, 80);
  screen.write("q");
  screen.new_line();
  EXPECT_EQ(screen.cursor_row(), 5);
  EXPECT_EQ(screen.cursor_column(), 1);
}

TEST(ScreenModel, LineEndScrollsOnlyTheWindow) {
  Screen screen;
  screen.locate(2, 1);
  screen.write("title");
  screen.locate(22, 1);
  screen.write("status");
  screen.set_window(5, 20);
  EXPECT_EQ(screen.cursor_row(), 5);
  for (int day = 1; day <= 18; ++day) screen.write_line("day " + std::to_string(day));
  // 18 lines, each ended, in a window of 16 rows: three scrolled away, the cursor rests on
  // the blank row 20.
  EXPECT_EQ(screen.row_text(5, 1, 5), "day 4");
  EXPECT_EQ(screen.row_text(19, 1, 6), "day 18");
  EXPECT_EQ(screen.row_text(20, 1, 6), "      ");
  EXPECT_EQ(screen.cursor_row(), 20);
  EXPECT_EQ(screen.row_text(2, 1, 5), "title");
  EXPECT_EQ(screen.row_text(22, 1, 6), "status");
}

TEST(ScreenModel, ClearBlanksEverythingAndHomesTheCursor) {
  Screen screen;
  screen.locate(10, 10);
  screen.write("x");
  screen.clear();
  EXPECT_EQ(screen.character_at(10, 10), ' ');
  EXPECT_EQ(screen.cursor_row(), 1);
  EXPECT_EQ(screen.cursor_column(), 1);
}

TEST(ScreenModel, CursorNeverLeavesTheScreen) {
  Screen screen;
  screen.locate(0, 0);
  EXPECT_EQ(screen.cursor_row(), 1);
  EXPECT_EQ(screen.cursor_column(), 1);
  screen.locate(99, 99);
  EXPECT_EQ(screen.cursor_row(), 25);
  EXPECT_EQ(screen.cursor_column(), 80);
  screen.new_line();  // last row of the screen, the window's last row: scrolls
  EXPECT_EQ(screen.cursor_row(), 25);
}

TEST(ScreenModel, TracksChangedCellsAndBells) {
  Screen screen;
  screen.clear_changes();
  EXPECT_FALSE(screen.any_changed());
  screen.locate(7, 7);
  screen.write(" ");  // already a blank: no change
  EXPECT_FALSE(screen.any_changed());
  screen.write("a");
  EXPECT_TRUE(screen.changed(7, 8));
  EXPECT_FALSE(screen.changed(7, 7));
  screen.bell();
  screen.bell();
  EXPECT_EQ(screen.bell_count(), 2u);
}

// After a scroll every row of the window must be drawn again, and nothing outside it; the scroll
// itself is recorded so that a terminal can scroll its copy the same way.
TEST(ScreenModel, ScrollingMarksTheWindowsRowsAndRecordsTheScroll) {
  Screen screen;
  screen.locate(2, 1);
  screen.write("title");
  screen.set_window(5, 20);
  for (int day = 1; day <= 16; ++day) screen.write_line("day " + std::to_string(day));
  screen.clear_changes();
  screen.write_line("day 17");  // on the last row: the window scrolls once
  screen.set_colour(YELLOW, 1);
  screen.write_line("day 18");  // and again, with the new row blank in the current colour
  EXPECT_EQ(screen.row_text(18, 1, 6), "day 17");
  EXPECT_EQ(screen.row_text(19, 1, 6), "day 18");
  EXPECT_EQ(screen.colour_at(20, 80), make_colour(YELLOW, 1));
  EXPECT_EQ(screen.colour_at(19, 80), make_colour(LIGHT_GREY, BLACK));
  for (int row = 1; row <= Screen::ROWS; ++row) {
    EXPECT_EQ(screen.changed(row, 40), row >= 5 && row <= 20) << row;
  }
  const Screen::Scroll scroll = screen.scrolled();
  EXPECT_EQ(scroll.top, 5);
  EXPECT_EQ(scroll.bottom, 20);
  EXPECT_EQ(scroll.rows, 2);

  screen.clear_changes();
  EXPECT_FALSE(screen.changed(10, 1));
  EXPECT_EQ(screen.scrolled().rows, 0);
  // A scroll of another window, or a clear, leaves no usable record.
  screen.new_line();
  screen.set_full_window();
  screen.locate(25, 1);
  screen.new_line();
  EXPECT_EQ(screen.scrolled().rows, 0);
  screen.clear_changes();
  screen.set_window(5, 20);
  screen.clear();
  screen.locate(20, 1);
  screen.new_line();
  EXPECT_EQ(screen.scrolled().rows, 0);
}

// The model against a plain grid of characters, over many scrolls of windows of every size.
TEST(ScreenModel, ScrolledWindowsKeepTheirRowsInOrder) {
  struct Case {
    int top, bottom;
  };
  for (const Case c : {Case{1, 25}, Case{5, 20}, Case{24, 25}, Case{25, 25}, Case{1, 1}}) {
    Screen screen;
    std::vector<std::string> expected(Screen::ROWS + 1, std::string(Screen::COLUMNS, ' '));
    for (int row = 1; row <= Screen::ROWS; ++row) {
      screen.locate(row, 1);
      const std::string text = "row " + std::to_string(row);
      screen.write(text);
      expected[row].replace(0, text.size(), text);
    }
    screen.set_window(c.top, c.bottom);
    for (int line = 1; line <= 60; ++line) {
      const std::string text = std::string(line % 7, '*') + std::to_string(line);
      const int row = screen.cursor_row();
      screen.write_line(text);
      expected[row].replace(0, text.size(), text);
      if (row == c.bottom) {
        expected.erase(expected.begin() + c.top);
        expected.insert(expected.begin() + c.bottom, std::string(Screen::COLUMNS, ' '));
      }
      for (int r = 1; r <= Screen::ROWS; ++r) {
        ASSERT_EQ(screen.row_text(r), expected[r])
            << "window " << c.top << "-" << c.bottom << ", line " << line << ", row " << r;
      }
    }
  }
}

TEST(ScreenModel, BytesAreStoredUninterpreted) {
  Screen screen;
  screen.write(std::string("\x1b\r\n\xfe", 4));
  EXPECT_EQ(screen.character_at(1, 1), 27);
  EXPECT_EQ(screen.character_at(1, 2), 13);
  EXPECT_EQ(screen.character_at(1, 3), 10);
  EXPECT_EQ(screen.character_at(1, 4), 254);
  EXPECT_EQ(screen.cursor_row(), 1);
}

}  // namespace
}  // namespace spotentry
