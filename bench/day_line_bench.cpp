// Reading day lines back, the step every report command takes for each line: a month of lines
// in their usual columns (read at known offsets), the same with a blank time (the counts four
// columns left), with a count in the wide "%" form (walked piece by piece), and cut inside a
// count (walked, and its reason worded).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "format/day_line.h"

namespace spotentry {
namespace {

enum Kind { IN_COLUMNS, BLANK_TIME, WIDE_COUNT, CUT_IN_COUNTS };

// 31 lines, counts that change from day to day as a real month's do.
std::vector<std::string> month_of_lines(Kind kind) {
  std::vector<std::string> lines;
  for (int day = 1; day <= 31; ++day) {
    DayRecord record;
    record.day = static_cast<std::int16_t>(day);
    record.seeing = "G    ";
    record.ut = kind == BLANK_TIME ? "" : "0930";
    record.ng = static_cast<std::int16_t>(1 + day % 7);
    record.sg = static_cast<std::int16_t>(day % 5);
    record.ns = static_cast<std::int16_t>(record.ng + day * 3 % 40);
    record.ss = static_cast<std::int16_t>(record.sg + day * 7 % 30);
    record.g = static_cast<std::int16_t>(record.ng + record.sg);
    record.s = static_cast<std::int16_t>(kind == WIDE_COUNT ? 10000 + day : record.ns + record.ss);
    record.w = static_cast<std::int16_t>(10 * record.g + record.s % 1000);
    record.remark = day % 3 == 0 ? " faculae near the eastern limb" : "";
    std::string line = format_day_line(record, "ABCD");
    line.resize(kind == CUT_IN_COUNTS ? 40 : line.size() - 2);  // without CR LF
    lines.push_back(std::move(line));
  }
  return lines;
}

void BM_ReadDayLine(benchmark::State& state) {
  const Kind kind = static_cast<Kind>(state.range(0));
  const std::vector<std::string> lines = month_of_lines(kind);
  DayLineValues values;
  std::string reason;
  for (auto _ : state) {
    for (const std::string& line : lines) {
      benchmark::DoNotOptimize(read_day_line(line, values, reason));
      benchmark::DoNotOptimize(values.ss);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(lines.size()));
  static const char* const LABELS[] = {"in columns", "blank time", "wide count", "cut in counts"};
  state.SetLabel(std::string("items = day lines, ") + LABELS[kind]);
}
BENCHMARK(BM_ReadDayLine)->DenseRange(IN_COLUMNS, CUT_IN_COUNTS);

}  // namespace
}  // namespace spotentry
