// Scrolling the screen model: the entry window as days are keyed in, and the whole screen as a
// long profile writes one message per line.
#include <benchmark/benchmark.h>

#include "console/screen.h"

namespace spotentry {
namespace {

void BM_ScrollWindow(benchmark::State& state) {
  Screen screen;
  const int top = static_cast<int>(state.range(0));
  const int bottom = static_cast<int>(state.range(1));
  screen.set_window(top, bottom);
  screen.locate(bottom, 1);
  for (auto _ : state) {
    screen.write_line("  17   G      0930     3    12    42     2     1     8     4");
    benchmark::DoNotOptimize(screen.character_at(bottom - 1, 3));
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel("items = lines written on the window's last row");
}
BENCHMARK(BM_ScrollWindow)->Args({5, 20})->Args({1, 25});

}  // namespace
}  // namespace spotentry
