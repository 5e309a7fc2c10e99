// Random key streams through the field editor: whatever arrives, the editor stays on its row,
// inside columns 1 to 80, writes nowhere else, and answers in the form its field promises.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "console/field_editor.h"
#include "console/keys.h"
#include "console/observing_keys.h"
#include "support/test_console.h"

namespace spotentry {
namespace {

using testing::CountingPause;
using testing::ObservingKeys;

const std::uint8_t NORMAL = make_colour(LIGHT_GREY, BLACK);
const std::uint8_t OVERWRITE_HIGHLIGHT = make_colour(YELLOW, BLACK);
const std::uint8_t INSERT_HIGHLIGHT = make_colour(LIGHT_MAGENTA, BLACK);

const Key EDITING_KEYS[] = {LEFT_KEY,   RIGHT_KEY,     HOME_KEY,      END_KEY,       INSERT_KEY,
                            DELETE_KEY, BACKSPACE_KEY, CTRL_LEFT_KEY, CTRL_RIGHT_KEY};

bool ends_the_edit(Key key) {
  return key == ENTER_KEY || key == DOWN_KEY || key == ESC_KEY || key == UP_KEY;
}

bool is_printable(Key key) {
  const auto c = key.as_character();
  return c && *c >= 32 && *c <= 122;
}

bool is_editing_key(Key key) {
  return std::find(std::begin(EDITING_KEYS), std::end(EDITING_KEYS), key) != std::end(EDITING_KEYS);
}

// Keys that may change cells of the row; the others only move the cursor or ring the bell.
bool may_change_cells(Key key) {
  return is_printable(key) || key == DELETE_KEY || key == BACKSPACE_KEY;
}

// Every kind of key a terminal can deliver, never one that ends the edit.
Key random_key(std::mt19937& random) {
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  for (;;) {
    Key key = ENTER_KEY;
    switch (pick(10)) {
      case 0:
      case 1:
      case 2:
      case 3:  // a printable character
        key = Key::character(static_cast<char>(32 + pick(91)));
        break;
      case 4:
      case 5:
      case 6:  // an editing key
        key = EDITING_KEYS[pick(std::size(EDITING_KEYS))];
        break;
      case 7:  // any byte
        key = Key::character(static_cast<char>(pick(256)));
        break;
      case 8:  // any extended key
        key = Key::from_scan_code(pick(256));
        break;
      default:  // any code with any modifiers, even a key no keyboard has
        key = Key(static_cast<KeyCode>(pick(1024)), static_cast<std::uint8_t>(pick(4)));
        break;
    }
    if (!ends_the_edit(key)) return key;
  }
}

struct Stream {
  int row;
  int start_column;
  EditArg edit_arg;
  std::vector<ScriptedKey> keys;
};

Stream random_stream(std::mt19937& random, int length) {
  Stream stream;
  stream.row = 1 + static_cast<int>(random() % Screen::ROWS);
  stream.start_column = 1 + static_cast<int>(random() % Screen::COLUMNS);
  switch (random() % 4) {
    case 0:
    case 1:
      stream.edit_arg = 0;
      break;
    case 2:  // a fixed field within columns 1 to 79, as the callers lay them out
      stream.edit_arg =
          static_cast<EditArg>(1 + random() % std::max(1, Screen::COLUMNS - stream.start_column));
      break;
    default:  // any width, even past the row's end
      stream.edit_arg = static_cast<EditArg>(1 + random() % 200);
      break;
  }
  for (int i = 0; i < length; ++i) stream.keys.push_back({random_key(random)});
  const Key endings[] = {ENTER_KEY, DOWN_KEY, ESC_KEY, UP_KEY};
  stream.keys.push_back({endings[random() % 4]});
  return stream;
}

// The screen before the edit: every cell random (never the blank-cell mark, so that a mark on
// the screen is always the highlight), with blanks common enough to make words.
void fill_screen(Screen& screen, std::mt19937& random) {
  for (int row = 1; row <= Screen::ROWS; ++row) {
    std::string text;
    for (int column = 1; column <= Screen::COLUMNS; ++column) {
      unsigned char c = random() % 3 == 0 ? ' ' : static_cast<unsigned char>(random() % 256);
      if (c == BLOCK_GLYPH) c = ' ';
      text += static_cast<char>(c);
    }
    screen.locate(row, 1);
    screen.write(text);
  }
}

struct Observation {
  std::string row;  // the edit row with the highlight taken off
  int column = 0;
  CursorShape shape;
  unsigned long bells = 0;
};

class Watcher {
 public:
  Watcher(const Screen& screen, const Stream& stream)
      : screen_(screen), stream_(stream), before_(snapshot()) {}

  // Called each time the editor waits: the key handled just before is keys[handled_ - 1].
  void look() {
    if (::testing::Test::HasFailure()) return;
    SCOPED_TRACE("after key " + std::to_string(handled_) + " of the stream");
    ASSERT_EQ(screen_.cursor_row(), stream_.row);
    const int column = screen_.cursor_column();
    ASSERT_GE(column, 1);
    ASSERT_LE(column, Screen::COLUMNS);
    // Only the cursor cell is highlighted, in one of the two highlight colours.
    for (int c = 1; c <= Screen::COLUMNS; ++c) {
      const std::uint8_t colour = screen_.colour_at(stream_.row, c);
      if (c == column) {
        ASSERT_TRUE(colour == OVERWRITE_HIGHLIGHT || colour == INSERT_HIGHLIGHT);
      } else {
        ASSERT_EQ(colour, NORMAL) << "column " << c;
      }
    }
    ASSERT_EQ(screen_.colour(), NORMAL);
    // Nothing is written off the edit row: the neighbours every key, every row now and then.
    for (int row = 1; row <= Screen::ROWS; ++row) {
      const bool check = std::abs(row - stream_.row) == 1 || handled_ % 64 == 0;
      if (row != stream_.row && check) {
        ASSERT_EQ(screen_.row_text(row), before_[row - 1]);
      }
    }

    Observation now = observe();
    if (handled_ > 0) {
      const Key& key = stream_.keys[handled_ - 1].key;
      const bool fixed = stream_.edit_arg > 0;
      const bool handled = is_printable(key) || is_editing_key(key);
      const bool jump_in_word_field = !fixed && (key == CTRL_LEFT_KEY || key == CTRL_RIGHT_KEY);
      // A fixed field takes a character only into its own cells.
      const int end_column = std::min(stream_.start_column + stream_.edit_arg - 1, Screen::COLUMNS);
      const bool typed_outside_the_field =
          fixed && is_printable(key) &&
          (last_.column < stream_.start_column || last_.column > end_column);
      if (!handled || jump_in_word_field || typed_outside_the_field) {
        // A key without effect rings once and changes nothing at all.
        EXPECT_EQ(now.bells, last_.bells + 1);
        EXPECT_EQ(now.row, last_.row);
        EXPECT_EQ(now.column, last_.column);
        EXPECT_EQ(now.shape, last_.shape);
      } else {
        EXPECT_EQ(now.bells, last_.bells);
        if (!may_change_cells(key)) {
          EXPECT_EQ(now.row, last_.row);
        }
      }
    }
    last_ = now;
    ++handled_;
  }

  // After the ending key: the answer has the form of its field, and the row has no highlight.
  void check_end(const EditResult& result) {
    const std::string& text = result.text;
    const Key ending = stream_.keys.back().key;
    const bool abandoned = ending == ESC_KEY || ending == UP_KEY;
    EXPECT_EQ(result.end, ending == ESC_KEY  ? EditEnd::ESC
                          : ending == UP_KEY ? EditEnd::UP
                                             : EditEnd::ACCEPTED);
    if (abandoned) {
      EXPECT_EQ(text, "");
    } else if (stream_.edit_arg > 0) {
      EXPECT_EQ(text.size(), static_cast<std::size_t>(stream_.edit_arg));
    } else {
      EXPECT_EQ(text.find(' '), std::string::npos) << text;
    }
    EXPECT_EQ(screen_.cursor_column(), 1);
    EXPECT_EQ(screen_.colour(), NORMAL);
    // The line end leaves the cursor on the row below, or scrolls the window when the edit row
    // was its last row; the final text shows without highlight either way.
    int row = stream_.row;
    if (screen_.cursor_row() == stream_.row) {
      ASSERT_EQ(stream_.row, screen_.window_bottom());
      --row;
    } else {
      ASSERT_EQ(screen_.cursor_row(), stream_.row + 1);
    }
    if (row >= screen_.window_top()) {
      for (int c = 1; c <= Screen::COLUMNS; ++c) EXPECT_EQ(screen_.colour_at(row, c), NORMAL);
      EXPECT_EQ(screen_.row_text(row), last_.row);
    }
    if (stream_.edit_arg == 0 && !abandoned) {
      // The word is the first one at or right of the start column.
      const std::string right = last_.row.substr(stream_.start_column - 1);
      const auto first = right.find_first_not_of(' ');
      EXPECT_EQ(text, first == std::string::npos
                          ? ""
                          : right.substr(first, right.find(' ', first) - first));
    }
  }

 private:
  std::vector<std::string> snapshot() const {
    std::vector<std::string> rows;
    for (int row = 1; row <= Screen::ROWS; ++row) rows.push_back(screen_.row_text(row));
    return rows;
  }

  Observation observe() const {
    Observation o;
    o.row = screen_.row_text(stream_.row);
    std::replace(o.row.begin(), o.row.end(), static_cast<char>(BLOCK_GLYPH), ' ');
    o.column = screen_.cursor_column();
    o.shape = screen_.cursor_shape();
    o.bells = screen_.bell_count();
    return o;
  }

  const Screen& screen_;
  const Stream& stream_;
  std::vector<std::string> before_;
  Observation last_;
  std::size_t handled_ = 0;
};

// The seeds 1 to 120, in shards of ten that run side by side.
constexpr unsigned SEEDS = 120;
constexpr unsigned SEEDS_PER_SHARD = 10;

class FieldEditorRandomKeys : public ::testing::TestWithParam<unsigned> {};

TEST_P(FieldEditorRandomKeys, KeepEveryInvariantAfterEveryKey) {
  const unsigned first = GetParam();
  for (unsigned seed = first; seed < first + SEEDS_PER_SHARD; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    Stream stream = random_stream(random, 500 + static_cast<int>(random() % 2500));
    SCOPED_TRACE("row " + std::to_string(stream.row) + ", start column " +
                 std::to_string(stream.start_column) + ", EditArg " +
                 std::to_string(stream.edit_arg));

    Screen screen;
    fill_screen(screen, random);
    // Half the streams edit on the window's last row, so the line end scrolls.
    if (seed % 2 == 0) screen.set_window(std::min(stream.row, 5), stream.row);
    screen.locate(stream.row, stream.start_column);
    ScriptedKeys scripted(stream.keys);
    Watcher watcher(screen, stream);
    ObservingKeys keys(scripted, [&] { watcher.look(); });
    FixedClock clock(ClockReading{1996, 1, 31, 21, 5, 9, 0});
    CountingPause pause;
    Console console{screen, keys, clock, pause};

    const EditResult result = edit_field(console, stream.edit_arg);

    EXPECT_EQ(scripted.remaining(), 0u);
    watcher.check_end(result);
    if (::testing::Test::HasFailure()) return;  // one failing stream tells enough
  }
}

INSTANTIATE_TEST_SUITE_P(Shards, FieldEditorRandomKeys,
                         ::testing::Range(1u, SEEDS + 1, SEEDS_PER_SHARD), [](const auto& info) {
                           return "seeds_" + std::to_string(info.param) + "_to_" +
                                  std::to_string(info.param + SEEDS_PER_SHARD - 1);
                         });

}  // namespace
}  // namespace spotentry
