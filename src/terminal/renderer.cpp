#include "terminal/renderer.h"

#include <algorithm>
#include <utility>

#include "common/cp437.h"

namespace spotentry {
namespace {

using Rendition = Renderer::Rendition;

// The PC colours 0-7 (black, blue, green, cyan, red, magenta, brown, grey) as terminal colours.
constexpr std::int8_t TERMINAL_COLOUR[8] = {0, 4, 2, 6, 1, 5, 3, 7};

std::int8_t terminal_colour(int pc_colour) {
  return static_cast<std::int8_t>(TERMINAL_COLOUR[pc_colour & 7] + (pc_colour & 8));
}

// What the terminal is in after sgr0.
constexpr Rendition PLAIN{};

// DECSCUSR: 1 blinking block, 3 blinking underline (the PC's cursor blinks).
const char* const BLOCK_SHAPE = "\x1b[1 q";
const char* const UNDERLINE_SHAPE = "\x1b[3 q";

bool is_block(CursorShape shape) {
  return shape.first_line <= 4;
}

}  // namespace

Palette palette_for(const TerminalCapabilities& caps) {
  // Without sgr0 nothing set could be undone.
  if (caps.setaf.empty() || caps.setab.empty() || caps.sgr0.empty()) return Palette::MONOCHROME;
  if (caps.colours >= 16 && caps.pairs >= 256) return Palette::SIXTEEN;
  if (caps.colours >= 8 && caps.pairs >= 64) return Palette::EIGHT;
  return Palette::MONOCHROME;
}

Renderer::Renderer(TerminalCapabilities capabilities, bool utf8, bool cursor_shape_by_decscusr)
    : caps_(std::move(capabilities)),
      utf8_(utf8),
      cursor_shape_by_decscusr_(cursor_shape_by_decscusr),
      palette_(palette_for(caps_)),
      can_bold_(!caps_.bold.empty() && !caps_.sgr0.empty()),
      can_reverse_(!caps_.rev.empty() && !caps_.sgr0.empty()),
      shown_(Screen::ROWS * Screen::COLUMNS) {}

// Terminfo's expansion takes far longer than a look-up, and a frame tries several moves.
const std::string& Renderer::expanded(Parameterised which, int first, int second) const {
  const ExpansionKey key{which, first, second};
  const auto found = expansions_.find(key);
  if (found != expansions_.end()) return found->second;
  // In the order of Parameterised.
  static constexpr std::string TerminalCapabilities::*CAPABILITY[] = {
      &TerminalCapabilities::cup,  &TerminalCapabilities::csr, &TerminalCapabilities::cub,
      &TerminalCapabilities::cuf,  &TerminalCapabilities::hpa, &TerminalCapabilities::cuu,
      &TerminalCapabilities::cud,  &TerminalCapabilities::vpa, &TerminalCapabilities::setaf,
      &TerminalCapabilities::setab};
  const std::string& capability = caps_.*CAPABILITY[static_cast<int>(which)];
  return expansions_.emplace(key, with_parameters(capability, first, second)).first->second;
}

void Renderer::set_size(int rows, int columns) {
  rows_ = std::max(rows, 1);
  columns_ = std::max(columns, 1);
  invalidate();
}

void Renderer::invalidate() {
  drawn_screen_ = nullptr;
  cursor_row_ = cursor_column_ = -1;
  rendition_.reset();
  visibility_ = -1;
  shape_.reset();
}

Renderer::Wanted Renderer::wanted(const Screen& screen, int row, int column) const {
  const unsigned char character = screen.character_at(row + 1, column + 1);
  const int colour = screen.colour_at(row + 1, column + 1);
  const int foreground = colour & 0x0F;
  const int background = (colour >> 4) & 0x0F;
  Wanted want{
      utf8_ ? cp437_to_unicode(character)
            : static_cast<char32_t>(static_cast<unsigned char>(cp437_ascii_fallback(character))),
      {}};
  Rendition& r = want.rendition;
  switch (palette_) {
    case Palette::SIXTEEN:
      r.foreground = terminal_colour(foreground);
      r.background = terminal_colour(background);
      break;
    case Palette::EIGHT:
      r.foreground = terminal_colour(foreground & 7);
      r.background = terminal_colour(background & 7);
      r.bold = (foreground & 8) != 0 && can_bold_;
      break;
    case Palette::MONOCHROME:
      r.bold = (foreground & 8) != 0 && can_bold_;
      r.reverse = background != 0 && can_reverse_;
      break;
  }
  // A blank shows no foreground: any colour and weight will do.
  if (want.glyph == ' ') r.foreground = r.bold = Rendition::ANY;
  return want;
}

bool Renderer::fits(const Rendition& have, const Rendition& want) {
  return (want.foreground == Rendition::ANY || have.foreground == want.foreground) &&
         have.background == want.background &&
         (want.bold == Rendition::ANY || have.bold == want.bold) && have.reverse == want.reverse;
}

bool Renderer::shows(int row, int column, const Wanted& want) const {
  const Shown& cell = shown(row, column);
  return cell.known && cell.glyph == want.glyph && fits(cell.rendition, want.rendition);
}

bool Renderer::row_shows(int shown_row, const Screen& screen, int wanted_row) const {
  for (int column = 0; column < Screen::COLUMNS; ++column) {
    if (!shows(shown_row, column, wanted(screen, wanted_row, column))) return false;
  }
  return true;
}

// Only the marked cells of a row whose marks hold can differ from what the terminal shows.
bool Renderer::shows_its_row(const Screen& screen, int row) const {
  if (stale_[row] != Stale::MARKED_CELLS)
    return stale_[row] == Stale::NOTHING || row_shows(row, screen, row);
  for (int column = 0; column < Screen::COLUMNS; ++column) {
    if (screen.changed(row + 1, column + 1) && !shows(row, column, wanted(screen, row, column))) {
      return false;
    }
  }
  return true;
}

void Renderer::draw(const Screen& screen, std::string& out) {
  if (drawn_screen_ == nullptr) clear_all(out);
  find_stale_rows(screen);
  scroll_if_cheaper(screen, out);

  // The changed cells go out in whichever of two orders costs less: row by row, or those in
  // the current rendition first and then the rest a rendition at a time, which saves colour
  // changes (a typed key changes a grey cell and a highlighted one).
  const std::vector<Change> changes = changed_cells(screen);
  const bool reorder = rendition_ && changes.size() >= 2 && changes.size() <= MAX_REORDERED_CELLS;
  const std::vector<Change> grouped = reorder ? by_rendition(changes) : std::vector<Change>{};
  const auto same_cell = [](const Change& a, const Change& b) {
    return a.row == b.row && a.column == b.column;
  };
  // Cells all of the current rendition, or of one other, come in the same order both ways.
  // Otherwise the two orders begin alike (the cells in the current rendition up to the first
  // that is not): those are drawn once, and only the rest is tried both ways.
  const auto apart =
      std::mismatch(changes.begin(), changes.end(), grouped.begin(), grouped.end(), same_cell);
  if (!reorder || apart.first == changes.end()) {
    draw_changes(screen, changes, out);
  } else {
    const auto common = apart.first - changes.begin();
    for (auto change = changes.begin(); change != apart.first; ++change) {
      put(change->row, change->column, change->want, out);
    }
    const std::span<const Change> rest_by_row(apart.first, changes.end());
    const std::span<const Change> rest_grouped(grouped.begin() + common, grouped.end());
    const Saved saved = save();
    noting_ = true;
    std::string by_row_bytes;
    draw_changes(screen, rest_by_row, by_row_bytes);
    // What the try by row left, to be put back rather than drawn again should it win.
    const Saved by_row = save();
    std::vector<std::pair<int, Shown>> by_row_cells;
    by_row_cells.reserve(noted_.size());
    for (const auto& cell : noted_) by_row_cells.emplace_back(cell.first, shown_[cell.first]);
    take_back(saved);
    std::string grouped_bytes;
    draw_changes(screen, rest_grouped, grouped_bytes);
    if (by_row_bytes.size() < grouped_bytes.size()) {
      take_back(saved);
      for (const auto& [index, cell] : by_row_cells) shown_[index] = cell;
      take_back(by_row);
      out += by_row_bytes;
    } else {
      out += grouped_bytes;
    }
    noting_ = false;
    noted_.clear();
  }
  ring_bell(screen, out);
  drawn_screen_ = &screen;
  drawn_clears_ = screen.changes_cleared();
}

// A row that showed the model's row after the last frame differs now only in the cells the
// model has marked since, as long as the marks were cleared at most once, after that frame.
void Renderer::find_stale_rows(const Screen& screen) {
  const unsigned long clears = screen.changes_cleared();
  const bool marks_hold =
      drawn_screen_ == &screen && (clears == drawn_clears_ || clears == drawn_clears_ + 1);
  for (int row = 0; row < Screen::ROWS; ++row) {
    if (!marks_hold || !drawn_in_full(row)) {
      stale_[row] = Stale::EVERY_CELL;
    } else {
      stale_[row] = screen.row_has_changes(row + 1) ? Stale::MARKED_CELLS : Stale::NOTHING;
    }
  }
}

// Whether a frame leaves the row showing the model's row: every row the terminal has in full
// does, except the last one where its last cell is left alone.
bool Renderer::drawn_in_full(int row) const {
  const bool last_cell_left = caps_.auto_margins && !caps_.late_wrap && columns_ <= Screen::COLUMNS;
  return row < rows_ && columns_ >= Screen::COLUMNS && !(last_cell_left && row == rows_ - 1);
}

void Renderer::draw_changes(const Screen& screen, std::span<const Change> changes,
                            std::string& out) {
  for (const Change& change : changes) put(change.row, change.column, change.want, out);
  show_cursor(screen, out);
}

std::vector<Renderer::Change> Renderer::changed_cells(const Screen& screen) const {
  std::vector<Change> changes;
  changes.reserve(Screen::COLUMNS);
  const int rows = std::min(rows_, Screen::ROWS);
  const int columns = std::min(columns_, Screen::COLUMNS);
  for (int row = 0; row < rows; ++row) {
    if (stale_[row] == Stale::NOTHING) continue;
    const bool marked_only = stale_[row] == Stale::MARKED_CELLS;
    for (int column = 0; column < columns; ++column) {
      if (marked_only && !screen.changed(row + 1, column + 1)) continue;
      const Wanted want = wanted(screen, row, column);
      if (shows(row, column, want)) continue;
      // A terminal that wraps at once would scroll when its last cell is written.
      if (row == rows_ - 1 && column == columns_ - 1 && caps_.auto_margins && !caps_.late_wrap) {
        continue;
      }
      changes.push_back({row, column, want});
    }
  }
  return changes;
}

// The cells that the current rendition draws first, then the others grouped by rendition in
// the order they first come; row by row within a group.
std::vector<Renderer::Change> Renderer::by_rendition(const std::vector<Change>& changes) const {
  std::vector<Change> ordered;
  ordered.reserve(changes.size());
  std::vector<Rendition> groups;
  for (const Change& change : changes) {
    const Rendition& want = change.want.rendition;
    if (fits(*rendition_, want)) {
      ordered.push_back(change);
    } else if (std::find(groups.begin(), groups.end(), want) == groups.end()) {
      groups.push_back(want);
    }
  }
  // A group's rendition does not fit the current one, nor does any equal to it.
  for (const Rendition& group : groups) {
    for (const Change& change : changes) {
      if (change.want.rendition == group) ordered.push_back(change);
    }
  }
  return ordered;
}

// The whole terminal blanked in its own colours. Every cell of another colour is then written,
// never left to a terminal that erases in the current colour: what such a terminal keeps for
// an erased cell differs from one to the next.
void Renderer::clear_all(std::string& out) {
  if (!caps_.csr.empty()) out += expanded(Parameterised::CSR, 0, rows_ - 1);
  cursor_row_ = cursor_column_ = -1;
  rendition_.reset();
  set_rendition(PLAIN, out);
  for (Shown& cell : shown_) cell = Shown{};
  if (!caps_.clear.empty()) {
    out += caps_.clear;
    cursor_row_ = cursor_column_ = 0;
    for (Shown& cell : shown_) cell = Shown{' ', PLAIN, true};
  }
}

// When the rows of the screen's text window are the rows the terminal shows moved up by one to
// three, the terminal scrolls them itself (a scroll region and index) instead of rewriting them.
void Renderer::scroll_if_cheaper(const Screen& screen, std::string& out) {
  const int top = screen.window_top() - 1;
  const int bottom = std::min(screen.window_bottom(), rows_) - 1;
  if (caps_.csr.empty() || caps_.ind.empty() || caps_.cup.empty() || bottom <= top) return;
  constexpr int SCROLL_COST = 1;  // a scroll costs about as much as one short row
  // A scroll gains at most the rows that may not show their text yet, and it must gain more
  // than it costs: with fewer such rows (a key typed into a field) no row needs comparing.
  if (std::count_if(&stale_[top], &stale_[bottom] + 1,
                    [](Stale stale) { return stale != Stale::NOTHING; }) <= SCROLL_COST) {
    return;
  }
  std::array<bool, Screen::ROWS> shown_now{};
  int already_shown = 0;
  for (int row = top; row <= bottom; ++row) {
    shown_now[row] = shows_its_row(screen, row);
    already_shown += shown_now[row];
  }
  if (already_shown == bottom - top + 1) return;
  int best_lines = 0;
  int best_gain = SCROLL_COST;
  for (int lines = 1; lines <= std::min(3, bottom - top); ++lines) {
    // At best every row that does not show its text yet would after the scroll, and the rows
    // it blanks at the bottom are lost: when even that is no better, the rows need no compare.
    int most_gained = 0;
    for (int row = top; row <= bottom; ++row) {
      most_gained += row + lines <= bottom ? !shown_now[row] : -shown_now[row];
    }
    if (most_gained <= best_gain) continue;
    // The rows that show their text now can only keep it or lose it: the gain is at most what
    // the others gain, and these are compared first.
    int gained = 0;
    for (int row = top; row + lines <= bottom; ++row) {
      if (!shown_now[row]) gained += row_shows(row + lines, screen, row);
    }
    if (gained <= best_gain) continue;
    int shown_after = gained;
    for (int row = top; row + lines <= bottom; ++row) {
      if (shown_now[row]) shown_after += row_shows(row + lines, screen, row);
    }
    if (shown_after - already_shown > best_gain) {
      best_gain = shown_after - already_shown;
      best_lines = lines;
    }
  }
  if (best_lines == 0) return;

  out += expanded(Parameterised::CSR, top, bottom);
  out += expanded(Parameterised::CUP, bottom, 0);
  for (int i = 0; i < best_lines; ++i) out += caps_.ind;
  out += expanded(Parameterised::CSR, 0, rows_ - 1);
  cursor_row_ = cursor_column_ = -1;

  for (int row = top; row + best_lines <= bottom; ++row) {
    std::copy_n(&shown(row + best_lines, 0), Screen::COLUMNS, &shown(row, 0));
  }
  // The new rows are blank in a colour that depends on the terminal: they are written afresh.
  for (int row = bottom - best_lines + 1; row <= bottom; ++row) {
    for (int column = 0; column < Screen::COLUMNS; ++column) shown(row, column) = Shown{};
  }
  std::fill(&stale_[top], &stale_[bottom] + 1, Stale::EVERY_CELL);
}

Renderer::Saved Renderer::save() {
  return {cursor_row_, cursor_column_, rendition_, visibility_, shape_};
}

void Renderer::take_back(const Saved& saved) {
  for (auto cell = noted_.rbegin(); cell != noted_.rend(); ++cell)
    shown_[cell->first] = cell->second;
  noted_.clear();
  cursor_row_ = saved.cursor_row;
  cursor_column_ = saved.cursor_column;
  rendition_ = saved.rendition;
  visibility_ = saved.visibility;
  shape_ = saved.shape;
}

void Renderer::set_shown(int row, int column, const Shown& cell) {
  if (noting_) noted_.emplace_back(row * Screen::COLUMNS + column, shown(row, column));
  shown(row, column) = cell;
}

void Renderer::put(int row, int column, const Wanted& want, std::string& out) {
  move_to(row, column, out);
  set_rendition(want.rendition, out);
  append_glyph(want.glyph, out);
  set_shown(row, column, Shown{want.glyph, *rendition_, true});
  // After the last column the cursor waits to wrap, which terminals treat differently; a
  // column past the last marks that.
  cursor_column_ = column + 1;
}

void Renderer::append_glyph(char32_t glyph, std::string& out) const {
  if (utf8_ && glyph >= 0x80) {  // most cells are one byte in either form
    append_utf8(out, glyph);
  } else {
    out += static_cast<char>(glyph);
  }
}

// Only what differs is sent; switching bold or reverse off takes sgr0, which resets it all.
void Renderer::set_rendition(Rendition want, std::string& out) {
  // Most cells of a frame come in the rendition of the cell before them.
  if (rendition_ && fits(*rendition_, want)) return;
  Rendition have = PLAIN;
  if (rendition_) {
    have = *rendition_;
  } else {
    out += caps_.sgr0;
  }
  const bool bold_off = want.bold == 0 && have.bold == 1;
  const bool reverse_off = want.reverse == 0 && have.reverse == 1;
  const bool colour_off = (want.foreground == Rendition::DEFAULT && have.foreground >= 0) ||
                          (want.background == Rendition::DEFAULT && have.background >= 0);
  if (rendition_ && (bold_off || reverse_off || colour_off)) {
    out += caps_.sgr0;
    have = PLAIN;
  }
  if (want.foreground == Rendition::ANY) want.foreground = have.foreground;
  if (want.bold == Rendition::ANY) want.bold = have.bold;
  if (want.bold && !have.bold) out += caps_.bold;
  if (want.reverse && !have.reverse) out += caps_.rev;
  if (want.foreground != have.foreground) out += expanded(Parameterised::SETAF, want.foreground);
  if (want.background != have.background) out += expanded(Parameterised::SETAB, want.background);
  rendition_ = want;
}

// The shorter of `times` single steps and the step by a count; empty when the terminal has
// neither. The single steps are left out, unbuilt, when the count or `absolute` (the absolute
// move) is shorter: they could not win.
std::string Renderer::relative(const std::string& step, Parameterised by_count, int times,
                               const std::string& absolute) const {
  const std::string& counted = expanded(by_count, times);
  const std::size_t size = step.size() * static_cast<std::size_t>(times);
  const auto shorter = [size](const std::string& r) { return !r.empty() && r.size() < size; };
  if (step.empty() || shorter(counted) || shorter(absolute)) return counted;
  std::string bytes;
  for (int i = 0; i < times; ++i) bytes += step;
  return bytes;
}

void Renderer::consider(Move candidate, std::optional<Move>& best) const {
  if (!best || candidate.bytes.size() < best->bytes.size()) best = std::move(candidate);
}

// The cheapest way along a column from row `from` to row `to`; nothing when there is none.
std::optional<std::string> Renderer::vertical(int from, int to) const {
  if (from == to) return std::string();
  std::optional<std::string> best;
  auto take = [&best](std::string bytes) {
    if (!bytes.empty() && (!best || bytes.size() < best->size())) best = std::move(bytes);
  };
  const std::string& absolute = expanded(Parameterised::VPA, to);
  if (to < from) {
    take(relative(caps_.cuu1, Parameterised::CUU, from - to, absolute));
  } else {
    take(relative(caps_.cud1, Parameterised::CUD, to - from, absolute));
  }
  take(absolute);
  return best;
}

// The cheapest way along row `row` from column `from` to column `to`, rewriting the cells
// between where that is shorter and the current rendition shows them unchanged.
std::optional<Renderer::Move> Renderer::horizontal(int row, int from, int to) const {
  std::optional<Move> best;
  if (from == to) return Move{};
  auto take = [&](std::string bytes) {
    if (!bytes.empty()) consider(Move{std::move(bytes)}, best);
  };
  const std::string& absolute = expanded(Parameterised::HPA, to);
  if (to < from) {
    take(relative(caps_.cub1, Parameterised::CUB, from - to, absolute));
  } else {
    take(relative(caps_.cuf1, Parameterised::CUF, to - from, absolute));
    // Each cell rewritten takes a byte at least: a rewrite longer than a move at hand cannot
    // win (on a tie the earlier candidate stays, the absolute move comes after the rewrite).
    const auto span = static_cast<std::size_t>(to - from);
    const bool may_win =
        (!best || span < best->bytes.size()) && (absolute.empty() || span <= absolute.size());
    if (rendition_ && may_win) {
      Move rewrite{{}, row, from, to};
      bool possible = true;
      for (int column = from; column < to && possible; ++column) {
        const Shown& cell = shown(row, column);
        Rendition needed = cell.rendition;
        if (cell.glyph == ' ') needed.foreground = needed.bold = Rendition::ANY;
        possible = cell.known && fits(*rendition_, needed);
        if (possible) append_glyph(cell.glyph, rewrite.bytes);
      }
      if (possible) consider(std::move(rewrite), best);
    }
  }
  take(absolute);
  return best;
}

void Renderer::move_to(int row, int column, std::string& out) {
  if (cursor_row_ == row && cursor_column_ == column) return;
  if (one_byte_move(row, column, out)) return;
  std::optional<Move> best;
  if (row == 0 && column == 0 && !caps_.home.empty()) consider(Move{caps_.home}, best);
  if (!caps_.cup.empty()) consider(Move{expanded(Parameterised::CUP, row, column)}, best);
  if (cursor_row_ >= 0) {
    if (const auto up_or_down = vertical(cursor_row_, row)) {
      if (cursor_column_ >= columns_) {
        // Waiting to wrap after the last column: only a carriage return is sure to work.
      } else if (auto along = horizontal(row, cursor_column_, column)) {
        along->bytes.insert(0, *up_or_down);
        consider(std::move(*along), best);
      }
      // A carriage return first: it also ends the wait to wrap after the last column.
      if (!caps_.cr.empty()) {
        if (auto along = horizontal(row, 0, column)) {
          along->bytes.insert(0, caps_.cr + *up_or_down);
          consider(std::move(*along), best);
        }
      }
    }
  }
  if (!best) return;
  out += best->bytes;
  for (int c = best->rewrite_first; c < best->rewrite_end; ++c) {
    Shown cell = shown(best->row, c);
    cell.rendition = *rendition_;
    set_shown(best->row, c, cell);
  }
  cursor_row_ = row;
  cursor_column_ = column;
}

// A move along the row that one byte makes is the shortest there is, so no other is worked
// out (a parameterised one costs a terminfo expansion the first time): one column back by a
// one-byte step (after a typed key, back onto the highlighted cell), to the first column by a
// one-byte carriage return, or one cell on over a single-byte glyph that the current rendition
// shows as it is, its byte rewritten (a gap between the words of a line that is rewritten).
bool Renderer::one_byte_move(int row, int column, std::string& out) {
  if (cursor_row_ != row || cursor_column_ < 0 || cursor_column_ >= columns_) return false;
  if (column == cursor_column_ - 1 && caps_.cub1.size() == 1) {
    out += caps_.cub1;
  } else if (column == 0 && caps_.cr.size() == 1) {
    out += caps_.cr;
  } else if (column == cursor_column_ + 1) {
    return step_over_one_cell(row, out);
  } else {
    return false;
  }
  cursor_column_ = column;
  return true;
}

bool Renderer::step_over_one_cell(int row, std::string& out) {
  const int column = cursor_column_ + 1;
  if (column >= columns_ || !rendition_ || caps_.cuf1.size() == 1) return false;
  const Shown& cell = shown(row, cursor_column_);
  Rendition needed = cell.rendition;
  if (cell.glyph == ' ') needed.foreground = needed.bold = Rendition::ANY;
  if (!cell.known || (utf8_ && cell.glyph >= 0x80) || !fits(*rendition_, needed)) return false;
  append_glyph(cell.glyph, out);
  set_shown(row, cursor_column_, Shown{cell.glyph, *rendition_, true});
  cursor_column_ = column;
  return true;
}

void Renderer::show_cursor(const Screen& screen, std::string& out) {
  const bool visible = screen.cursor_visible();
  if (visible) move_to(screen.cursor_row() - 1, screen.cursor_column() - 1, out);
  // Without DECSCUSR a block is the terminal's "very visible" cursor (a block on the console).
  int wanted_visibility = visible ? 1 : 0;
  if (visible && !cursor_shape_by_decscusr_ && is_block(screen.cursor_shape())) {
    wanted_visibility = 2;
  }
  if (wanted_visibility != visibility_) {
    if (wanted_visibility == 0) {
      out += caps_.civis;
    } else {
      out += caps_.cnorm;
      if (wanted_visibility == 2) out += caps_.cvvis;
    }
    visibility_ = wanted_visibility;
    shape_.reset();  // cnorm may reset the shape as well
  }
  if (cursor_shape_by_decscusr_ && visible && shape_ != screen.cursor_shape()) {
    out += is_block(screen.cursor_shape()) ? BLOCK_SHAPE : UNDERLINE_SHAPE;
    shape_ = screen.cursor_shape();
  }
}

// Bells rung between two frames sound as one.
void Renderer::ring_bell(const Screen& screen, std::string& out) {
  if (screen.bell_count() == bells_rung_) return;
  bells_rung_ = screen.bell_count();
  out += !caps_.bel.empty() ? caps_.bel : caps_.flash;
}

void Renderer::draw_notice(const std::vector<std::string>& lines, std::string& out) {
  rendition_.reset();
  set_rendition(PLAIN, out);
  if (!caps_.csr.empty()) out += expanded(Parameterised::CSR, 0, rows_ - 1);
  out += caps_.clear;
  for (int row = 0; row < static_cast<int>(lines.size()) && row < rows_; ++row) {
    out += expanded(Parameterised::CUP, row, 0);
    out += lines[row].substr(0, static_cast<std::size_t>(columns_));
  }
  if (visibility_ != 0) out += caps_.civis;
  const auto rendition = rendition_;
  invalidate();
  rendition_ = rendition;
  visibility_ = 0;
}

}  // namespace spotentry
