/*
 * Checks the text form of a screen: line count, trimmed blanks and UTF-8 output.
 */
#include "console/screen_dump.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace spotentry {
namespace {

TEST(ScreenDump, OneUtf8LinePerRowWithoutTrailingBlanks) {
  Screen screen;
  screen.locate(2, 3);
  screen.write("ab \xfe");
  const std::string dump = dump_screen(screen);
  // Ten bytes, as the block mark takes three.
  EXPECT_EQ(dump.substr(0, 10), "\n  ab \u25a0\n");
  EXPECT_EQ(std::count(dump.begin(), dump.end(), '\n'), Screen::ROWS);
}

}  // namespace
}  // namespace spotentry
