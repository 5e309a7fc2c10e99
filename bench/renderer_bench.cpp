// The renderer's work for one frame: a key typed into a field of the entry screen (the letter,
// the highlight block moved on, the cursor), and the whole screen drawn afresh, as at start or
// after a resize. The terminal is xterm-256color under a UTF-8 locale.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "console/field_editor.h"
#include "console/screen.h"
#include "terminal/renderer.h"
#include "terminal/terminfo.h"

namespace spotentry {
namespace {

TerminalCapabilities xterm() {
  TerminalCapabilities caps;
  if (!read_capabilities("xterm-256color", caps)) std::abort();
  return caps;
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
    renderer.draw(screen, out);
    screen.clear_changes();
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel("items = typed keys");
}
BENCHMARK(BM_DrawTypedKey);

void BM_DrawWholeScreen(benchmark::State& state) {
  Renderer renderer(xterm(), true, true);
  const Screen screen = entry_screen();
  std::string out;
  for (auto _ : state) {
    renderer.invalidate();
    out.clear();
    renderer.draw(screen, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel("items = whole screens");
}
BENCHMARK(BM_DrawWholeScreen);

}  // namespace
}  // namespace spotentry
