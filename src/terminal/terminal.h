// The real terminal: shows the screen model through the renderer, turns the bytes
// of the keyboard into the program's keys, and leaves the terminal as it found it on every
// exit, signal or failure.
#pragma once

#include <termios.h>

#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "console/console.h"
#include "console/key_source.h"
#include "console/screen.h"
#include "terminal/key_decoder.h"
#include "terminal/renderer.h"
#include "terminal/terminfo.h"

namespace spotentry {

class TerminalError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Terminal : public KeySource, public Pause {
 public:
  // Takes over the terminal. Throws TerminalError with one clear sentence when standard input
  // or output is not a terminal or TERM names no known terminal; nothing is drawn then.
  Terminal(Screen& screen, int pause_milliseconds);
  ~Terminal() override;
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  // A key already waiting, never blocks.
  std::optional<Key> poll() override;
  // Renders the screen's changes, then blocks until a key comes. Throws TerminalError when the
  // terminal has gone away.
  Key wait() override;
  // Drops the keys waiting in the terminal and in the decoder; the rest of a key cut short is
  // awaited for up to the Esc delay and dropped too.
  std::vector<Key> discard_waiting() override;
  // Renders, then holds still for the pause; keys typed meanwhile stay waiting. Throws
  // TerminalError as soon as the terminal goes away meanwhile.
  void pause() override;
  // Puts the terminal back as it was at start; doing it again does nothing.
  void restore();

 private:
  using Clock = std::chrono::steady_clock;

  void enter_program_mode();
  std::string exit_bytes() const;
  void build_reset_bytes();
  void render();
  void show_size_notice(std::string& frame);
  // Waits up to `timeout_ms` (-1: no limit) for input or a signal and takes what came; with
  // `read_keys` off only signals and a hang-up wake it.
  void wait_for_input(int timeout_ms, bool read_keys = true);
  // Whether the terminal has bytes (or its end) to read within `timeout_ms`.
  bool input_waiting(int timeout_ms);
  void read_keys();
  void take_signals();
  void take_window_size();
  std::optional<Key> next_key();

  Screen& screen_;
  int pause_milliseconds_;
  int escape_delay_ms_ = 25;  // unless ESCDELAY sets another
  KeyDecoder decoder_;
  Clock::time_point last_byte_time_{};
  int wake_pipe_[2] = {-1, -1};
  TerminalCapabilities capabilities_;
  std::unique_ptr<Renderer> renderer_;
  termios program_mode_{};
  int rows_ = Screen::ROWS;
  int columns_ = Screen::COLUMNS;

  bool active_ = false;
  bool utf8_ = true;
  bool cursor_shape_by_decscusr_ = false;

  bool too_small_ = false;
  bool notice_shown_ = false;
};

}  // namespace spotentry
