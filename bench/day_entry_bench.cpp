// The cost of keying in days: a month of standard-order days through the day loop on the screen
// model, reported per day, with the report going to /dev/null so that the disk's sync time
// (which a real report pays once per accepted day) does not hide the program's own work.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "common/files.h"
#include "console/clock.h"
#include "console/console.h"
#include "console/key_script.h"
#include "console/screen.h"
#include "entry/day_entry.h"
#include "entry/entry_screen.h"
#include "flow/program_state.h"
#include "format/day_line.h"

namespace spotentry {
namespace {

class NoPause : public Pause {
 public:
  void pause() override {}
};

// Replays the parsed keys of a month again and again without parsing them each time.
class ReplayedKeys : public KeySource {
 public:
  explicit ReplayedKeys(const std::vector<ScriptedKey>& keys) : keys_(keys) {}
  void rewind() { next_ = 0; }
  std::optional<Key> poll() override { return std::nullopt; }
  std::vector<Key> discard_waiting() override { return {}; }
  Key wait() override { return keys_.at(next_++).key; }

 private:
  const std::vector<ScriptedKey>& keys_;
  std::size_t next_ = 0;
};

std::vector<ScriptedKey> month_of_days(int days) {
  std::string script;
  for (int day = 1; day <= days; ++day) {
    script += std::to_string(1 + (day - 1) % 31) +
              "<Enter>1<Enter>930<Enter>3<Enter>12<Enter>43<Enter>2<Enter>1<Enter>8<Enter>"
              "4<Enter>faculae near limb<Enter>";
  }
  return parse_key_script(script + "<Esc>");
}

void BM_DayEntry(benchmark::State& state) {
  const int days = static_cast<int>(state.range(0));
  const auto keys = month_of_days(days);
  Screen screen;
  ReplayedKeys source(keys);
  FixedClock clock(ClockReading{1996, 1, 31, 21, 5, 9, 0});
  NoPause pause;
  Console console{screen, source, clock, pause};
  ProgramState program;
  set_start_up_values(program);
  program.profile.observer_id = "ABCD";
  program.month_year_text = "JANUARY 1996";
  program.month = {1996, 1};
  program.report_file = AppendFile::open("/dev/null");
  for (auto _ : state) {
    source.rewind();
    draw_entry_screen(console, program.profile, program.month_year_text);
    run_day_entry(console, program, program.month, program.report_file, program.days_written);
  }
  state.SetItemsProcessed(state.iterations() * days);
  state.SetLabel("items = days (each with a Wolf number warning)");
}
BENCHMARK(BM_DayEntry)->Arg(31);

void BM_FormatDayLine(benchmark::State& state) {
  DayRecord record;
  record.day = 7;
  record.seeing = "G    ";
  record.ut = "0930";
  record.g = 3;
  record.s = 12;
  record.w = 42;
  record.ng = 2;
  record.sg = 1;
  record.ns = 8;
  record.ss = 4;
  record.remark = " faculae near limb";
  for (auto _ : state) benchmark::DoNotOptimize(format_day_line(record, "ABCD"));
}
BENCHMARK(BM_FormatDayLine);

}  // namespace
}  // namespace spotentry
