// A headless run of the whole program on a key script that keeps a copy of the screen model
// each time the program shows it: when it waits for a key and when it pauses on a message.
// The frames are what a terminal is asked to show, in order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/clock.h"
#include "console/console.h"
#include "console/key_script.h"
#include "console/screen.h"
#include "flow/program_state.h"
#include "flow/run.h"

namespace spotentry::testing {

struct Frame {
  Screen screen;
  std::size_t keys_taken = 0;  // keys the program had taken when it showed this frame
};

struct RecordedRun {
  std::vector<Frame> frames;
  int status = -1;
  bool script_ran_out = false;
};

// Runs the program in `folder` (made the current folder for the run) on `script`.
inline RecordedRun record_run(const std::filesystem::path& folder, const std::string& script,
                              ClockReading reading = ClockReading{1996, 2, 1, 20, 15, 30, 25}) {
  struct Recorder : KeySource, Pause {
    Recorder(const std::string& text, Screen& s, RecordedRun& r) : keys(text), screen(s), run(r) {}
    std::optional<Key> poll() override {
      auto key = keys.poll();
      if (key) ++taken;
      return key;
    }
    std::vector<Key> discard_waiting() override {
      std::vector<Key> dropped = keys.discard_waiting();
      taken += dropped.size();
      return dropped;
    }
    Key wait() override {
      run.frames.push_back({screen, taken});
      Key key = keys.wait();
      ++taken;
      return key;
    }
    void pause() override { run.frames.push_back({screen, taken}); }
    ScriptedKeys keys;
    Screen& screen;
    RecordedRun& run;
    std::size_t taken = 0;
  };

  RecordedRun run;
  Screen screen;
  Recorder recorder(script, screen, run);
  FixedClock clock(reading);
  Console console{screen, recorder, clock, recorder};
  ProgramState state;
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  try {
    run.status = run_program(console, state);
  } catch (const KeyScriptExhausted&) {
    run.script_ran_out = true;
  }
  std::filesystem::current_path(previous);
  return run;
}

// Puts `frame` on `live`, the screen a terminal draws, the way the program's own writes would:
// only the cells that differ are written, so `live` is marked as changed where the program's
// frame changed it, and the renderer compares what it would in the program.
inline void show_frame(const Screen& frame, Screen& live) {
  live.set_window(frame.window_top(), frame.window_bottom());
  for (int row = 1; row <= Screen::ROWS; ++row) {
    for (int column = 1; column <= Screen::COLUMNS; ++column) {
      const unsigned char character = frame.character_at(row, column);
      const std::uint8_t colour = frame.colour_at(row, column);
      if (live.character_at(row, column) == character && live.colour_at(row, column) == colour) {
        continue;
      }
      live.set_colour(colour & 0x0F, colour >> 4);
      live.locate(row, column);
      live.write(std::string_view(reinterpret_cast<const char*>(&character), 1));
    }
  }
  live.set_colour(frame.colour() & 0x0F, frame.colour() >> 4);
  live.locate(frame.cursor_row(), frame.cursor_column());
  live.set_cursor_visible(frame.cursor_visible());
  live.set_cursor_shape(frame.cursor_shape());
  while (live.bell_count() < frame.bell_count()) live.bell();
}

}  // namespace spotentry::testing
