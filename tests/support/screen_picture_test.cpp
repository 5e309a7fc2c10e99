// The whole-screen check itself: a fault in it would let screens pass that differ.
#include "support/screen_picture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/field_editor.h"

namespace spotentry::testing {
namespace {

TEST(ScreenPicture, MarksTheCursorCellAfterGlyphsAndBeyondTheText) {
  Screen screen;
  screen.locate(3, 1);
  screen.write(std::string(1, static_cast<char>(BLOCK_GLYPH)) + "ab");
  screen.locate(3, 2);
  EXPECT_EQ(screen_picture(screen), picture({"", "", "■^ab"}));
  screen.locate(3, 6);
  EXPECT_EQ(screen_picture(screen), picture({"", "", "■ab  ^"}));
  // A write anywhere else shows.
  screen.locate(25, 80);
  screen.write("x");
  std::vector<std::string> rows(Screen::ROWS);
  rows[2] = "■ab";
  rows[24] = std::string(79, ' ') + "^x";
  EXPECT_EQ(screen_picture(screen), picture(rows));
}

}  // namespace
}  // namespace spotentry::testing
