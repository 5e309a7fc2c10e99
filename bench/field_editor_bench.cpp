// The cost of one keystroke through the field editor on the screen model: a long run of typing
// and editing keys into a remark-sized field, reported per key.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>
#include <vector>

#include "console/clock.h"
#include "console/console.h"
#include "console/field_editor.h"
#include "console/key_script.h"
#include "console/keys.h"
#include "console/screen.h"

namespace spotentry {
namespace {

// Hands out a prepared list of keys and then Enter, without copying them for each edit.
class ReplayedKeys : public KeySource {
 public:
  explicit ReplayedKeys(const std::vector<Key>& keys) : keys_(keys) {}
  void rewind() { next_ = 0; }
  std::optional<Key> poll() override { return std::nullopt; }
  std::vector<Key> discard_waiting() override { return {}; }
  Key wait() override { return next_ < keys_.size() ? keys_[next_++] : ENTER_KEY; }

 private:
  const std::vector<Key>& keys_;
  std::size_t next_ = 0;
};

class NoPause : public Pause {
 public:
  void pause() override {}
};

// A remark typed, corrected and moved about in: words, insert mode, deletions, jumps.
std::vector<Key> editing_session(std::size_t length) {
  const std::string script =
      "Umbra of group 12 split<Home><C-Right><C-Right><Ins>large <Ins><End><BS><BS>"
      "<C-Left><Del><Del><Right><Right>x<Left><Left><Home>faint facula near limb ";
  std::vector<Key> keys;
  for (const auto& key : parse_key_script(script)) keys.push_back(key.key);
  std::vector<Key> session;
  while (session.size() < length) session.push_back(keys[session.size() % keys.size()]);
  return session;
}

void run_session(benchmark::State& state, EditArg edit_arg) {
  const std::vector<Key> session = editing_session(static_cast<std::size_t>(state.range(0)));
  Screen screen;
  ReplayedKeys keys(session);
  FixedClock clock(ClockReading{1996, 1, 31, 21, 5, 9, 0});
  NoPause pause;
  Console console{screen, keys, clock, pause};
  for (auto _ : state) {
    keys.rewind();
    screen.locate(10, 1);
    benchmark::DoNotOptimize(edit_field(console, edit_arg));
  }
  // Every key of the session, and the Enter that ends it.
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(session.size() + 1));
}

void BM_KeystrokeFixedField79(benchmark::State& state) {
  run_session(state, 79);
}
void BM_KeystrokeWordField(benchmark::State& state) {
  run_session(state, 0);
}

BENCHMARK(BM_KeystrokeFixedField79)->Arg(1000)->Arg(10000);
BENCHMARK(BM_KeystrokeWordField)->Arg(1000);

}  // namespace
}  // namespace spotentry
