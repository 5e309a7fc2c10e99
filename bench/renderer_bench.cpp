// The renderer's work for one frame: a key typed into a field of the entry screen (the letter,
// the highlight block moved on, the cursor), the frame that follows an accepted day, and the
// whole screen drawn afresh, as at start or after a resize. The terminal is xterm-256color
// under a UTF-8 locale.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "console/field_editor.h"
#include "console/key_script.h"
#include "console/screen.h"
#include "support/recorded_run.h"
#include "support/sample_profile.h"
#include "terminal/renderer.h"
#include "terminal/terminfo.h"

namespace spotentry {
namespace {

TerminalCapabilities xterm() {
  TerminalCapabilities caps;
  if (!read_capabilities("xterm-256color", caps)) std::abort();
  return caps;
}

// The frames a benchmark times are drawn through here, so that callgrind can count them alone
// (--toggle-collect='*draw_measured*' --dump-after='*draw_measured*'); the draw must not be its
// tail call, or callgrind does not see it return.
[[gnu::noinline]] void draw_measured(Renderer& renderer, const Screen& screen, std::string& out) {
  renderer.draw(screen, out);
  benchmark::DoNotOptimize(out.data());
}

// The entry screen with a few days keyed in.
Screen entry_screen() {
  Screen screen;
  screen.set_colour(LIGHT_GREY, BLACK);
  screen.locate(2, 1);
  screen.write("ABCD       <ESC> = Exit (at day only)    <UP ARROW> = Go Back");
  screen.locate(3, 1);
  screen.write("JANUARY 1996");
  screen.locate(4, 1);
  screen.write("|Day|  see |  UT  |   g  |   s  |   W  |  ng  |  sg  |  ns  |  ss  |");
  for (int row = 5; row <= 16; ++row) {
    screen.locate(row, 1);
    screen.write("  17   G      0930   3      12     42     2      1      8      4");
  }
  return screen;
}

void BM_DrawTypedKey(benchmark::State& state) {
  Renderer renderer(xterm(), true, true);
  Screen screen = entry_screen();
  std::string out;
  renderer.draw(screen, out);
  screen.clear_changes();
  constexpr int ROW = 17, FIRST = 1, LAST = 79;
  int column = FIRST;
  for (auto _ : state) {
    if (column == LAST) {  // the remark is full: start it again
      screen.set_colour(LIGHT_GREY, BLACK);
      screen.locate(ROW, FIRST);
      screen.write(std::string(LAST - FIRST + 1, ' '));
      column = FIRST;
    }
    screen.set_colour(LIGHT_GREY, BLACK);
    screen.locate(ROW, column);
    screen.write("a");
    screen.set_colour(YELLOW, BLACK);
    screen.write(std::string(1, static_cast<char>(BLOCK_GLYPH)));
    screen.locate(ROW, ++column);
    out.clear();
    draw_measured(renderer, screen, out);
    screen.clear_changes();
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel("items = typed keys");
}
BENCHMARK(BM_DrawTypedKey);

// The last three frames of the twelfth day of a run of the whole program: the remark typed up
// to its last character, that character, and the Enter that accepts the day (the remark copied
// to the day's row, the remark's row blanked and made the next day's row, its day field
// highlighted).
std::vector<testing::Frame> accepting_frames() {
  std::string keys = "jan 1996<Enter><Enter>";
  for (int day = 1; day <= 12; ++day) {
    keys += std::to_string(day) +
            "<Enter>1<Enter>0930<Enter>3<Enter>12<Enter>42<Enter>2<Enter>1<Enter>8<Enter>4<Enter>"
            "umbra split in group 2, faculae near the east limb, seeing 3.<Enter>";
  }
  const std::size_t accepted = parse_key_script(keys).size();
  char pattern[] = "/tmp/spotentry-bench-XXXXXX";
  if (mkdtemp(pattern) == nullptr) std::abort();
  std::ofstream(std::filesystem::path(pattern) / "SPROFILE.DAT", std::ios::binary)
      << testing::ABCD_PROFILE;
  const testing::RecordedRun run = testing::record_run(pattern, keys + "<Esc>");
  std::filesystem::remove_all(pattern);
  for (std::size_t i = 2; i < run.frames.size(); ++i) {
    if (run.frames[i].keys_taken == accepted)
      return {run.frames.begin() + i - 2, run.frames.begin() + i + 1};
  }
  std::abort();
}

// Only the accepting frame is timed; the two before it bring the renderer to where a typed key
// leaves it.
void BM_DrawAcceptedDay(benchmark::State& state) {
  const std::vector<testing::Frame> frames = accepting_frames();
  Renderer renderer(xterm(), true, true);
  Screen screen;
  std::string out;
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < 2; ++i) {
      testing::show_frame(frames[i].screen, screen);
      out.clear();
      renderer.draw(screen, out);
      screen.clear_changes();
    }
    testing::show_frame(frames[2].screen, screen);
    out.clear();
    state.ResumeTiming();
    draw_measured(renderer, screen, out);
    screen.clear_changes();
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel("items = accepted days");
}
BENCHMARK(BM_DrawAcceptedDay);

void BM_DrawWholeScreen(benchmark::State& state) {
  Renderer renderer(xterm(), true, true);
  const Screen screen = entry_screen();
  std::string out;
  for (auto _ : state) {
    renderer.invalidate();
    out.clear();
    draw_measured(renderer, screen, out);
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel("items = whole screens");
}
BENCHMARK(BM_DrawWholeScreen);

}  // namespace
}  // namespace spotentry
