// Draws the screen model on a terminal through the terminal's own capabilities. It remembers
// what the terminal shows and sends only what differs: the changed cells, the cheapest cursor
// moves, only the half of the colour that changed, a scroll of the entry window as a scroll.
// A frame leaves the terminal in whatever state the next frame needs; nothing is reset between
// keys. The bytes go to a string, so all of it runs without a terminal. The terminal must not
// translate output (no ONLCR): a line feed only moves down.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "console/screen.h"
#include "terminal/terminfo.h"

namespace spotentry {

// How the 16 colours of the screen model are shown.
enum class Palette {
  MONOCHROME,  // a coloured background as reverse video, a bright foreground as bold
  EIGHT,       // eight colours, a bright foreground as bold
  SIXTEEN,
};

Palette palette_for(const TerminalCapabilities& capabilities);

class Renderer {
 public:
  // `utf8`: glyphs go out as UTF-8, otherwise as their ASCII stand-ins. `cursor_shape_by_decscusr`:
  // the terminal takes the cursor's shape as "ESC [ n SP q".
  Renderer(TerminalCapabilities capabilities, bool utf8, bool cursor_shape_by_decscusr);

  // The terminal's size; what it shows is unknown afterwards.
  void set_size(int rows, int columns);
  // What the terminal shows is unknown (back from a stop, a new size): the next frame clears it
  // and draws everything.
  void invalidate();

  // Appends the bytes that make the terminal show `screen`: cells, cursor, its shape, the bell.
  void draw(const Screen& screen, std::string& out);
  // Appends the bytes that clear the terminal and show `lines` from its top-left corner with
  // the cursor hidden; the next frame draws everything again.
  void draw_notice(const std::vector<std::string>& lines, std::string& out);

  // What a terminal shows in one cell, as far as the renderer knows it.
  struct Rendition {
    std::int8_t foreground = DEFAULT;  // terminal colour numbers; DEFAULT: the terminal's own
    std::int8_t background = DEFAULT;
    std::int8_t bold = 0;
    std::int8_t reverse = 0;
    static constexpr std::int8_t DEFAULT = -1;
    static constexpr std::int8_t ANY = -2;  // wanted only: any value shows the same (a blank)
    bool operator==(const Rendition&) const = default;
  };

 private:
  struct Shown {
    char32_t glyph = ' ';
    Rendition rendition;
    bool known = false;
  };
  struct Wanted {
    char32_t glyph;
    Rendition rendition;
  };
  struct Change {
    int row;
    int column;
    Wanted want;
  };
  // Beyond this many changed cells (a whole new screen) they go out row by row.
  static constexpr std::size_t MAX_REORDERED_CELLS = 400;
  // A way of moving the cursor, and the cells it rewrites on the way (first..end-1 of a row).
  struct Move {
    std::string bytes;
    int row = -1;
    int rewrite_first = 0;
    int rewrite_end = 0;
  };

  Wanted wanted(const Screen& screen, int row, int column) const;
  Shown& shown(int row, int column) { return shown_[row * Screen::COLUMNS + column]; }
  const Shown& shown(int row, int column) const { return shown_[row * Screen::COLUMNS + column]; }
  static bool fits(const Rendition& have, const Rendition& want);
  bool shows(int row, int column, const Wanted& want) const;
  bool row_shows(int shown_row, const Screen& screen, int wanted_row) const;
  bool shows_its_row(const Screen& screen, int row) const;

  void clear_all(std::string& out);
  void find_stale_rows(const Screen& screen);
  bool drawn_in_full(int row) const;
  void scroll_if_cheaper(const Screen& screen, std::string& out);
  std::vector<Change> changed_cells(const Screen& screen) const;
  // The changes in this order, then the cursor.
  void draw_changes(const Screen& screen, std::span<const Change> changes, std::string& out);
  std::vector<Change> by_rendition(const std::vector<Change>& changes) const;
  // A frame tries both orders of its changes on the renderer itself: what the first try
  // changed is noted so that it can be taken back.
  struct Saved {
    int cursor_row;
    int cursor_column;
    std::optional<Rendition> rendition;
    int visibility;
    std::optional<CursorShape> shape;
  };
  Saved save();
  void take_back(const Saved& saved);
  void set_shown(int row, int column, const Shown& cell);
  void put(int row, int column, const Wanted& want, std::string& out);
  void append_glyph(char32_t glyph, std::string& out) const;

  // The parameterised capabilities a frame sends.
  enum class Parameterised : std::uint8_t { CUP, CSR, CUB, CUF, HPA, CUU, CUD, VPA, SETAF, SETAB };
  // The capability with its parameters put in, worked out once for each set of parameters.
  const std::string& expanded(Parameterised which, int first, int second = 0) const;

  void set_rendition(Rendition want, std::string& out);
  void move_to(int row, int column, std::string& out);
  bool one_byte_move(int row, int column, std::string& out);
  bool step_over_one_cell(int row, std::string& out);
  void consider(Move candidate, std::optional<Move>& best) const;
  std::optional<std::string> vertical(int from, int to) const;
  std::optional<Move> horizontal(int row, int from, int to) const;
  std::string relative(const std::string& step, Parameterised by_count, int times,
                       const std::string& absolute) const;

  void show_cursor(const Screen& screen, std::string& out);
  void ring_bell(const Screen& screen, std::string& out);

  TerminalCapabilities caps_;
  struct ExpansionKey {
    Parameterised which;
    int first;
    int second;
    bool operator==(const ExpansionKey&) const = default;
  };
  struct ExpansionHash {
    std::size_t operator()(const ExpansionKey& key) const {
      return (static_cast<std::size_t>(key.which) << 40) ^
             (static_cast<std::size_t>(static_cast<unsigned>(key.first)) << 20) ^
             static_cast<unsigned>(key.second);
    }
  };
  mutable std::unordered_map<ExpansionKey, std::string, ExpansionHash> expansions_;
  bool utf8_;
  bool cursor_shape_by_decscusr_;
  Palette palette_;
  bool can_bold_;
  bool can_reverse_;
  int rows_ = Screen::ROWS;
  int columns_ = Screen::COLUMNS;

  std::vector<Shown> shown_;
  // What a frame needs to compare of a row: nothing (it shows the model's row), the cells the
  // model marks as changed, or every cell.
  enum class Stale : std::uint8_t { NOTHING, MARKED_CELLS, EVERY_CELL };
  std::array<Stale, Screen::ROWS> stale_{};
  bool noting_ = false;
  std::vector<std::pair<int, Shown>> noted_;  // cells as they were before the try
  // The screen the last frame drew, nothing while what the terminal shows is unknown (the next
  // frame clears it), and how often that screen's change marks had been cleared then.
  const Screen* drawn_screen_ = nullptr;
  unsigned long drawn_clears_ = 0;
  int cursor_row_ = -1;  // -1: unknown
  int cursor_column_ = -1;
  std::optional<Rendition> rendition_;  // the terminal's current one; nothing: unknown
  int visibility_ = -1;                 // 0 hidden, 1 normal, 2 very visible; -1 unknown
  std::optional<CursorShape> shape_;
  unsigned long bells_rung_ = 0;
};

}  // namespace spotentry
