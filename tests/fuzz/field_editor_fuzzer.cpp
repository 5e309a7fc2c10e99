// A coverage-guided fuzzer for the field editor. The input chooses the edit row, the start
// column and the field, and then a stream of keys of any length and content; the editor must
// stay on its row within columns 1 to 80, write nowhere else, and answer in its field's form.
//
// Built with -DSPOTENTRY_FUZZ=ON (clang); `make fuzz` runs it for a bounded time.
//
// A violated invariant aborts with a message naming it; libFuzzer then writes the input that
// caused it as crash-* in the current folder.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "console/clock.h"
#include "console/console.h"
#include "console/field_editor.h"
#include "console/keys.h"
#include "console/screen.h"
#include "support/test_console.h"

namespace spotentry {
namespace {

void require(bool holds, const char* invariant) {
  if (holds) return;
  std::fprintf(stderr, "field editor invariant broken: %s\n", invariant);
  std::abort();
}

// Keys cut from the fuzz input: a byte that says what follows (a character, a PC scan code, or
// any code with the byte's upper bits as its modifiers) and then one or two bytes. The keys that
// end an edit are held back until the input runs out; then Enter ends it.
class FuzzKeys : public KeySource {
 public:
  FuzzKeys(const Screen& screen, int row, const std::uint8_t* data, std::size_t size)
      : screen_(screen), row_(row), data_(data), size_(size) {
    for (int r = 1; r <= Screen::ROWS; ++r) rows_[r - 1] = screen.row_text(r);
  }

  // Every other key is typed ahead, so the discarding at the start is exercised too.
  std::optional<Key> poll() override {
    if (polls_++ % 2 == 0 || at_end()) return std::nullopt;
    return next();
  }
  std::vector<Key> discard_waiting() override {
    std::vector<Key> dropped;
    while (std::optional<Key> key = poll()) dropped.push_back(*key);
    return dropped;
  }

  Key wait() override {
    check();
    if (at_end()) return ENTER_KEY;
    return next();
  }

  void check() const {
    require(screen_.cursor_row() == row_, "the cursor stays on the edit row");
    require(screen_.cursor_column() >= 1 && screen_.cursor_column() <= Screen::COLUMNS,
            "the cursor stays within columns 1 to 80");
    for (int r = 1; r <= Screen::ROWS; ++r) {
      if (r != row_) require(screen_.row_text(r) == rows_[r - 1], "no write off the edit row");
    }
  }

 private:
  bool at_end() const { return position_ >= size_; }

  Key next() {
    const std::uint8_t kind = data_[position_++];
    const int first = at_end() ? 0 : data_[position_++];
    Key key = TAB_KEY;
    switch (kind % 3) {
      case 0:
        key = Key::character(static_cast<char>(first));
        break;
      case 1:
        key = Key::from_scan_code(first);
        break;
      default: {
        const int second = at_end() ? 0 : data_[position_++];
        key = Key(static_cast<KeyCode>((first << 8 | second) % 1024),
                  static_cast<std::uint8_t>(kind >> 6));
        break;
      }
    }
    if (key == ENTER_KEY || key == DOWN_KEY || key == ESC_KEY || key == UP_KEY) key = TAB_KEY;
    return key;
  }

  const Screen& screen_;
  int row_;
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t position_ = 0;
  unsigned polls_ = 0;
  std::string rows_[Screen::ROWS];
};

}  // namespace
}  // namespace spotentry

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace spotentry;
  if (size < 4) return 0;
  const int row = 1 + data[0] % Screen::ROWS;
  const int start_column = 1 + data[1] % Screen::COLUMNS;
  const auto edit_arg = static_cast<EditArg>((data[2] << 8 | data[3]) % 160 - 20);
  data += 4;
  size -= 4;

  Screen screen;
  for (int r = 1; r <= Screen::ROWS; ++r) {
    screen.locate(r, 1);
    screen.write("row " + std::to_string(r) + "  and some words on it");
  }
  screen.locate(row, start_column);
  FuzzKeys keys(screen, row, data, size);
  FixedClock clock(ClockReading{});
  testing::CountingPause pause;
  Console console{screen, keys, clock, pause};

  const EditResult result = edit_field(console, edit_arg);
  require(result.end == EditEnd::ACCEPTED, "only Enter ends the edit");
  const std::string& text = result.text;

  if (edit_arg > 0) {
    require(text.size() == static_cast<std::size_t>(edit_arg), "a fixed field answers n cells");
  } else {
    require(text.find(' ') == std::string::npos, "a word field answers one word");
  }
  require(screen.cursor_column() == 1, "the edit ends at column 1");
  return 0;
}
