// Every project header comes before curses.h, and nothing below it names the KEY_ constants of
// keys.h: curses defines macros with those names.
#include "terminal/terminal.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "common/cp437.h"
#include "terminal/terminal_signals.h"

#define NCURSES_NOMACROS
#include <curses.h>

namespace spotentry {
namespace {

constexpr int MIN_ROWS = Screen::ROWS;
constexpr int MIN_COLUMNS = Screen::COLUMNS;
constexpr int DEFAULT_ESCAPE_DELAY_MS = 25;

// The one termios snapshot of start-up that every way out puts back.
termios start_up_termios;
const Terminal* active_terminal = nullptr;

// PC colour numbers 0-7 (black, blue, green, cyan, red, magenta, brown, grey) in curses order.
constexpr short CURSES_COLOUR[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                    COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// Pair 0 is the normal colour, light grey on black: the foreground is numbered from 7.
short pair_number(int foreground, int background, int colours) {
  return static_cast<short>(background * colours + (foreground ^ 7));
}

// A terminfo string capability, without its padding marks, or empty.
std::string capability(const char* name) {
  const char* value = tigetstr(const_cast<char*>(name));
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
  std::string text;
  for (const char* p = value; *p != '\0'; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      const char* end = std::strchr(p, '>');
      if (end != nullptr) {
        p = end;
        continue;
      }
    }
    text += *p;
  }
  return text;
}

bool starts_with(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// DECSCUSR: 1 blinking block, 3 blinking underline (the PC's cursor blinks), 0 the terminal's
// own default.
std::string decscusr(int style) {
  return "\x1b[" + std::to_string(style) + " q";
}
const std::string RESET_CURSOR_SHAPE = decscusr(0);

bool is_block(CursorShape shape) {
  return shape.first_line <= 4;
}

void write_to_tty(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

SCREEN* curses(void* screen) {
  return static_cast<SCREEN*>(screen);
}

}  // namespace

Terminal::Terminal(Screen& screen, int pause_milliseconds)
    : screen_(screen), pause_milliseconds_(std::max(0, pause_milliseconds)) {
  if (active_terminal != nullptr) throw TerminalError("The terminal is already in use.");
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    throw TerminalError(
        "the interactive run needs a terminal: standard input and output must both be one.");
  }
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') {
    throw TerminalError("The TERM variable is not set, so the type of this terminal is unknown.");
  }
  if (tcgetattr(STDIN_FILENO, &start_up_termios) != 0) {
    throw TerminalError(
        "The settings of this terminal cannot be read: " + std::string(std::strerror(errno)) + ".");
  }

  std::setlocale(LC_CTYPE, "");
  utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  decoder_ = KeyDecoder(utf8_);
  if (const char* delay = std::getenv("ESCDELAY"); delay != nullptr && *delay != '\0') {
    escape_delay_ms_ = std::clamp(std::atoi(delay), 1, 10000);
  } else {
    escape_delay_ms_ = DEFAULT_ESCAPE_DELAY_MS;
  }
  if (pipe2(wake_pipe_, O_NONBLOCK | O_CLOEXEC) != 0) {
    throw TerminalError("The terminal cannot be watched: " + std::string(std::strerror(errno)) +
                        ".");
  }

  std::fflush(stdout);
  // curses keeps what it will send until the first refresh, so a terminal found unfit here
  // has been sent nothing.
  SCREEN* screen_handle = newterm(term, stdout, stdin);
  if (screen_handle == nullptr || capability("cup").empty()) {
    if (screen_handle != nullptr) delscreen(screen_handle);
    close(wake_pipe_[0]);
    close(wake_pipe_[1]);
    if (screen_handle == nullptr) {
      throw TerminalError("The terminal type \"" + std::string(term) +
                          "\" named by TERM is not known on this system.");
    }
    throw TerminalError("The terminal type \"" + std::string(term) +
                        "\" cannot place the cursor, so the entry screens cannot be drawn.");
  }
  curses_screen_ = screen_handle;
  active_ = true;
  active_terminal = this;
  try {
    set_term(screen_handle);
    // Keys are read as raw bytes by the decoder, never through curses; signal keys (Ctrl+C)
    // stay on, flow control (Ctrl+S) and literal-next (Ctrl+V) go.
    cbreak();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, FALSE);
    meta(stdscr, TRUE);
    typeahead(-1);  // a refresh is never cut short by keys waiting
    scrollok(stdscr, FALSE);
    leaveok(stdscr, FALSE);
    termios mode{};
    if (tcgetattr(STDIN_FILENO, &mode) == 0) {
      mode.c_iflag &= ~static_cast<tcflag_t>(IXON | ISTRIP);
      mode.c_lflag &= ~static_cast<tcflag_t>(IEXTEN);
      mode.c_cc[VMIN] = 1;
      mode.c_cc[VTIME] = 0;
      tcsetattr(STDIN_FILENO, TCSANOW, &mode);
    }
    def_prog_mode();

    const std::string name = term;
    cursor_shape_by_decscusr_ = !capability("Ss").empty() || starts_with(name, "xterm") ||
                                starts_with(name, "tmux") || starts_with(name, "screen") ||
                                starts_with(name, "rxvt-unicode");
    set_up_colours();
    build_reset_bytes();
    terminal_signals::install(start_up_termios, STDOUT_FILENO, wake_pipe_[1]);
    take_window_size();
  } catch (...) {
    restore();
    throw;
  }
}

Terminal::~Terminal() {
  restore();
}

void Terminal::set_up_colours() {
  palette_ = Palette::MONOCHROME;
  if (!has_colors() || start_color() != OK) return;
  if (COLORS >= 16 && COLOR_PAIRS >= 256) {
    palette_ = Palette::SIXTEEN;
  } else if (COLORS >= 8 && COLOR_PAIRS >= 64) {
    palette_ = Palette::EIGHT;
  } else {
    return;
  }
  const int colours = palette_ == Palette::SIXTEEN ? 16 : 8;
  assume_default_colors(COLOR_WHITE, COLOR_BLACK);
  for (int background = 0; background < colours; ++background) {
    for (int foreground = 0; foreground < colours; ++foreground) {
      const short pair = pair_number(foreground, background, colours);
      if (pair == 0) continue;
      const short fg = static_cast<short>(CURSES_COLOUR[foreground & 7] + (foreground & 8));
      const short bg = static_cast<short>(CURSES_COLOUR[background & 7] + (background & 8));
      init_pair(pair, fg, bg);
    }
  }
}

// What a signal handler writes before it puts the termios snapshot back: cancel any escape
// sequence cut off by the signal, plain attributes, cursor to the last row, shown, its shape
// reset, the shell's screen back.
void Terminal::build_reset_bytes() {
  std::string bytes = "\x18";
  bytes += capability("sgr0");
  const std::string place = capability("cup");
  if (!place.empty()) {
    if (const char* bottom = tiparm(place.c_str(), std::max(LINES, 1) - 1, 0)) bytes += bottom;
  }
  bytes += capability("cnorm");
  if (cursor_shape_by_decscusr_) bytes += RESET_CURSOR_SHAPE;
  bytes += capability("rmcup");
  terminal_signals::set_reset_bytes(bytes);
}

void Terminal::restore() {
  if (!active_) return;
  terminal_signals::block_ending_signals();
  active_ = false;
  terminal_signals::uninstall();
  set_term(curses(curses_screen_));
  curs_set(1);
  endwin();
  if (cursor_shape_by_decscusr_) write_to_tty(RESET_CURSOR_SHAPE);
  tcsetattr(STDIN_FILENO, TCSADRAIN, &start_up_termios);
  delscreen(curses(curses_screen_));
  curses_screen_ = nullptr;
  close(wake_pipe_[0]);
  close(wake_pipe_[1]);
  wake_pipe_[0] = wake_pipe_[1] = -1;
  active_terminal = nullptr;
  terminal_signals::unblock_ending_signals();
}

std::optional<Key> Terminal::poll() {
  if (!active_) return std::nullopt;
  wait_for_input(0);
  return next_key();
}

Key Terminal::wait() {
  if (!active_) throw TerminalError("The terminal has been given back already.");
  while (true) {
    if (auto key = next_key()) return *key;
    render();
    int timeout = -1;
    if (!too_small_ && decoder_.incomplete()) {
      const auto waited =
          std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - last_byte_time_);
      timeout = std::max<int>(0, escape_delay_ms_ - static_cast<int>(waited.count()));
    }
    wait_for_input(timeout);
  }
}

std::vector<Key> Terminal::discard_waiting() {
  std::vector<Key> dropped;
  if (!active_) return dropped;
  const auto limit = Clock::now() + std::chrono::milliseconds(escape_delay_ms_);
  for (;;) {
    while (input_waiting(0)) read_keys();
    while (std::optional<Key> key = decoder_.next()) dropped.push_back(std::move(*key));
    // What is left is the start of a key whose rest has not come yet.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(limit - Clock::now());
    if (!decoder_.incomplete() || left.count() <= 0 ||
        !input_waiting(static_cast<int>(left.count()))) {
      break;
    }
  }
  while (std::optional<Key> key = decoder_.next(true)) dropped.push_back(std::move(*key));
  decoder_.clear();
  return dropped;
}

void Terminal::pause() {
  if (!active_) return;
  render();
  const auto end = Clock::now() + std::chrono::milliseconds(pause_milliseconds_);
  for (auto now = Clock::now(); now < end; now = Clock::now()) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - now);
    // Keys stay waiting in the terminal, unless the window is too small to take them.
    wait_for_input(static_cast<int>(left.count()) + 1, too_small_);
    render();
  }
}

std::optional<Key> Terminal::next_key() {
  if (too_small_) return std::nullopt;
  const bool idle = Clock::now() - last_byte_time_ >= std::chrono::milliseconds(escape_delay_ms_);
  return decoder_.next(idle);
}

void Terminal::wait_for_input(int timeout_ms, bool read_keys_too) {
  // Without events asked for, the terminal still reports a hang-up, never keys.
  const short key_events = read_keys_too ? POLLIN : 0;
  pollfd watched[2] = {{wake_pipe_[0], POLLIN, 0}, {STDIN_FILENO, key_events, 0}};
  const int count = ::poll(watched, 2, timeout_ms);
  if (count < 0) {
    if (errno == EINTR) take_signals();
    return;
  }
  if (watched[0].revents != 0) {
    char drained[64];
    while (::read(wake_pipe_[0], drained, sizeof drained) > 0) {
    }
  }
  take_signals();
  if (watched[1].revents != 0) read_keys();
}

bool Terminal::input_waiting(int timeout_ms) {
  pollfd watched{STDIN_FILENO, POLLIN, 0};
  return ::poll(&watched, 1, timeout_ms) > 0 && watched.revents != 0;
}

void Terminal::read_keys() {
  char bytes[512];
  const ssize_t n = ::read(STDIN_FILENO, bytes, sizeof bytes);
  if (n > 0) {
    if (too_small_) return;  // typed while the window is too small: dropped
    decoder_.feed(std::string_view(bytes, static_cast<size_t>(n)));
    last_byte_time_ = Clock::now();
    return;
  }
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
  throw TerminalError("The terminal has closed, so no more keys can be read.");
}

void Terminal::take_signals() {
  if (terminal_signals::take_continue()) {
    // Back from a stop: the shell may have changed the modes and the screen.
    reset_prog_mode();
    redraw_all_ = true;
    shown_visibility_ = -1;
    shown_shape_.reset();
    take_window_size();
  }
  if (terminal_signals::take_resize()) take_window_size();
}

void Terminal::take_window_size() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    resizeterm(size.ws_row, size.ws_col);
  }
  const bool small = LINES < MIN_ROWS || COLS < MIN_COLUMNS;
  if (small && !too_small_) decoder_.clear();
  too_small_ = small;
  notice_shown_ = false;
  redraw_all_ = true;
  build_reset_bytes();
}

void Terminal::render() {
  if (too_small_) {
    if (!notice_shown_) show_size_notice();
    return;
  }
  if (redraw_all_) {
    werase(stdscr);
    clearok(curscr, TRUE);
  }
  if (redraw_all_ || screen_.any_changed()) {
    for (int row = 1; row <= Screen::ROWS; ++row) {
      for (int column = 1; column <= Screen::COLUMNS; ++column) {
        if (redraw_all_ || screen_.changed(row, column)) draw_cell(row, column);
      }
    }
    screen_.clear_changes();
  }
  redraw_all_ = false;
  ring_bell();
  wmove(stdscr, screen_.cursor_row() - 1, screen_.cursor_column() - 1);
  show_cursor();
  wrefresh(stdscr);
  if (cursor_shape_by_decscusr_ && screen_.cursor_visible() &&
      shown_shape_ != screen_.cursor_shape()) {
    write_to_tty(decscusr(is_block(screen_.cursor_shape()) ? 1 : 3));
    shown_shape_ = screen_.cursor_shape();
  }
}

void Terminal::draw_cell(int row, int column) {
  const unsigned char character = screen_.character_at(row, column);
  const int colour = screen_.colour_at(row, column);
  const int foreground = colour & 0x0F;
  const int background = (colour >> 4) & 0x0F;
  attr_t attributes = A_NORMAL;
  short pair = 0;
  switch (palette_) {
    case Palette::SIXTEEN:
      pair = pair_number(foreground, background, 16);
      break;
    case Palette::EIGHT:
      pair = pair_number(foreground & 7, background & 7, 8);
      if (foreground & 8) attributes |= A_BOLD;
      break;
    case Palette::MONOCHROME:
      if (background != 0) attributes |= A_REVERSE;
      if (foreground & 8) attributes |= A_BOLD;
      break;
  }
  wchar_t glyph[2] = {utf8_ ? static_cast<wchar_t>(cp437_to_unicode(character))
                            : static_cast<wchar_t>(cp437_ascii_fallback(character)),
                      L'\0'};
  cchar_t cell;
  setcchar(&cell, glyph, attributes, pair, nullptr);
  // The bottom-right cell reports an error (the cursor cannot move past it) but is drawn.
  mvwadd_wch(stdscr, row - 1, column - 1, &cell);
}

void Terminal::ring_bell() {
  if (screen_.bell_count() == bells_rung_) return;
  // Bells rung between two refreshes sound as one.
  bells_rung_ = screen_.bell_count();
  beep();
}

void Terminal::show_cursor() {
  const bool visible = screen_.cursor_visible();
  // Without DECSCUSR the block is curses' "very visible" cursor (a block on the linux console).
  const int wanted = !visible                                                           ? 0
                     : (!cursor_shape_by_decscusr_ && is_block(screen_.cursor_shape())) ? 2
                                                                                        : 1;
  if (wanted == shown_visibility_) return;
  curs_set(wanted);
  shown_visibility_ = wanted;
  shown_shape_.reset();  // cnorm may have reset the shape as well
}

void Terminal::show_size_notice() {
  werase(stdscr);
  clearok(curscr, TRUE);
  const std::string lines[] = {
      "Please make the window at least 80 columns by 25 rows.",
      "It has " + std::to_string(COLS) + " columns and " + std::to_string(LINES) + " rows now.",
      "Keys typed meanwhile are ignored.",
  };
  int row = 0;
  for (const auto& line : lines) {
    if (row >= LINES) break;
    mvwaddnstr(stdscr, row++, 0, line.c_str(), COLS);
  }
  curs_set(0);
  shown_visibility_ = 0;
  shown_shape_.reset();
  wrefresh(stdscr);
  notice_shown_ = true;
}

}  // namespace spotentry
