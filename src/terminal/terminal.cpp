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

#include "common/files.h"
#include "terminal/terminal_signals.h"
#include "terminal/terminfo.h"

namespace spotentry {
namespace {

constexpr int MIN_ROWS = Screen::ROWS;
constexpr int MIN_COLUMNS = Screen::COLUMNS;

// The one termios snapshot of start-up that every way out puts back.
termios start_up_termios;
const Terminal* active_terminal = nullptr;

// DECSCUSR 0: the terminal's own cursor shape.
constexpr std::string_view RESET_CURSOR_SHAPE = "\x1b[0 q";

// What the terminal refuses is lost with it: a hang-up shows on the next read.
void write_to_tty(std::string_view bytes) {
  write_all(STDOUT_FILENO, bytes);
}

// The modes of the run: keys come one by one, unechoed and untranslated, signal keys (Ctrl+C)
// stay on, flow control (Ctrl+S) and literal-next (Ctrl+V) go; output goes untranslated, so a
// line feed only moves down.
termios program_mode_of(termios mode) {
  mode.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | IEXTEN);
  mode.c_lflag |= ISIG | NOFLSH;
  mode.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON | ISTRIP);
  mode.c_oflag &= ~static_cast<tcflag_t>(ONLCR);
  mode.c_cc[VMIN] = 1;
  mode.c_cc[VTIME] = 0;
  return mode;
}

}  // namespace

Terminal::Terminal(Screen& screen, int pause_milliseconds)
    : screen_(screen), pause_milliseconds_(std::max(0, pause_milliseconds)) {
  if (active_terminal != nullptr) throw TerminalError("the terminal is already in use");
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    throw TerminalError(
        "the interactive run needs a terminal: standard input and output must both be one");
  }
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') {
    throw TerminalError("the TERM variable is not set, so the type of this terminal is unknown");
  }
  if (tcgetattr(STDIN_FILENO, &start_up_termios) != 0) {
    throw TerminalError("the settings of this terminal cannot be read: " +
                        std::string(std::strerror(errno)));
  }

  std::setlocale(LC_CTYPE, "");
  utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  decoder_ = KeyDecoder(utf8_);
  if (const char* delay = std::getenv("ESCDELAY"); delay != nullptr && *delay != '\0') {
    escape_delay_ms_ = std::clamp(std::atoi(delay), 1, 10000);
  }
  if (pipe2(wake_pipe_, O_NONBLOCK | O_CLOEXEC) != 0) {
    throw TerminalError("the terminal cannot be watched: " + std::string(std::strerror(errno)));
  }

  std::fflush(stdout);
  // Nothing is sent before the terminal is found fit.
  if (!load_terminal_description(term, STDOUT_FILENO)) {
    close(wake_pipe_[0]);
    close(wake_pipe_[1]);
    throw TerminalError("the terminal type \"" + std::string(term) +
                        "\" named by TERM is not known on this system");
  }
  capabilities_ = loaded_capabilities();
  if (capabilities_.cup.empty()) {
    close(wake_pipe_[0]);
    close(wake_pipe_[1]);
    throw TerminalError("the terminal type \"" + std::string(term) +
                        "\" cannot place the cursor, so the entry screens cannot be drawn");
  }
  active_ = true;
  active_terminal = this;
  try {
    program_mode_ = program_mode_of(start_up_termios);
    const std::string_view name = term;
    cursor_shape_by_decscusr_ = !capabilities_.cursor_style.empty() || name.starts_with("xterm") ||
                                name.starts_with("tmux") || name.starts_with("screen") ||
                                name.starts_with("rxvt-unicode");
    renderer_ = std::make_unique<Renderer>(capabilities_, utf8_, cursor_shape_by_decscusr_);
    build_reset_bytes();
    terminal_signals::install(start_up_termios, STDOUT_FILENO, wake_pipe_[1]);
    enter_program_mode();
    take_window_size();
  } catch (...) {
    restore();
    throw;
  }
}

Terminal::~Terminal() {
  restore();
}

// The run's modes and the program's own screen (again, after a stop).
void Terminal::enter_program_mode() {
  tcsetattr(STDIN_FILENO, TCSANOW, &program_mode_);
  write_to_tty(capabilities_.smcup);
  renderer_->invalidate();
}

// What gives the terminal back: plain attributes, cursor to the last row, shown, its shape
// reset, the shell's screen back.
std::string Terminal::exit_bytes() const {
  std::string bytes = capabilities_.sgr0;
  bytes += with_parameters(capabilities_.cup, std::max(rows_, 1) - 1, 0);
  bytes += capabilities_.cnorm;
  if (cursor_shape_by_decscusr_) bytes += RESET_CURSOR_SHAPE;
  bytes += capabilities_.rmcup;
  return bytes;
}

// What a signal handler writes before it puts the termios snapshot back: a cancel of any escape
// sequence cut off by the signal, then the exit bytes.
void Terminal::build_reset_bytes() {
  terminal_signals::set_reset_bytes("\x18" + exit_bytes());
}

void Terminal::restore() {
  if (!active_) return;
  terminal_signals::block_ending_signals();
  active_ = false;
  terminal_signals::uninstall();
  write_to_tty(exit_bytes());
  tcsetattr(STDIN_FILENO, TCSADRAIN, &start_up_termios);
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
  if (!active_) throw TerminalError("the terminal has been given back already");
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
  throw TerminalError("the terminal has closed, so no more keys can be read");
}

void Terminal::take_signals() {
  if (terminal_signals::take_continue()) {
    // Back from a stop: the shell may have changed the modes and the screen.
    enter_program_mode();
    take_window_size();
  }
  if (terminal_signals::take_resize()) take_window_size();
}

void Terminal::take_window_size() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    rows_ = size.ws_row;
    columns_ = size.ws_col;
  }
  renderer_->set_size(rows_, columns_);
  const bool small = rows_ < MIN_ROWS || columns_ < MIN_COLUMNS;
  if (small && !too_small_) decoder_.clear();
  too_small_ = small;
  notice_shown_ = false;
  build_reset_bytes();
}

void Terminal::render() {
  std::string frame;
  if (too_small_) {
    if (!notice_shown_) show_size_notice(frame);
  } else {
    renderer_->draw(screen_, frame);
    screen_.clear_changes();
  }
  write_to_tty(frame);
}

void Terminal::show_size_notice(std::string& frame) {
  renderer_->draw_notice(
      {
          "Please make the window at least 80 columns by 25 rows.",
          "It has " + std::to_string(columns_) + " columns and " + std::to_string(rows_) +
              " rows now.",
          "Keys typed meanwhile are ignored.",
      },
      frame);
  notice_shown_ = true;
}

}  // namespace spotentry
