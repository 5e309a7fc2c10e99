// The export's writers alone: the records of a month's day lines, filled and written as CSV
// and as JSON into one output block that goes to /dev/null. The reading of the lines is left
// out (bench/report_reader_bench.cpp and bench/report_tools.sh time the whole command).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "outputs/export_record.h"
#include "outputs/export_writer.h"
#include "outputs/output_block.h"
#include "outputs/output_file.h"

namespace spotentry::analysis {
namespace {

// Day lines as the program writes them, a remark on every third.
std::vector<std::string> month_lines() {
  std::vector<std::string> lines;
  for (int day = 1; day <= 30; ++day) {
    std::string line = (day < 10 ? "   " : "  ") + std::to_string(day) +
                       "   G      0930     8    38   118     4     4    13    25 | ABCD | ";
    if (day % 3 == 0) line += " faculae near the eastern limb";
    lines.push_back(line);
  }
  return lines;
}

void BM_ExportRecords(benchmark::State& state) {
  const auto format = static_cast<ExportFormat>(state.range(0));
  std::vector<std::size_t> columns;
  for (std::size_t i = 0; i < DEFAULT_EXPORT_FIELDS; ++i) columns.push_back(i);
  ReportHeader header;
  header.month = 5;
  header.year = 2000;
  std::vector<DayLine> days;
  std::string reason;
  const std::vector<std::string> lines = month_lines();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    DayLine& day = days.emplace_back();
    if (!read_day_line(lines[i], day, reason)) std::abort();
    day.line = static_cast<long>(10 + i);
    day.text = lines[i];
    day.header = &header;
  }
  OutputFile out(std::string("/dev/null"));
  OutputBlock block(out);
  ExportRecord record(columns);
  const auto writer = make_export_writer(format, columns, ',', true, block);
  writer->begin();
  writer->file("ABCD0001.RAW");
  for (auto _ : state) {
    for (const DayLine& day : days) writer->record(record.fill("ABCD0001.RAW", day));
  }
  writer->end();
  block.flush();
  out.commit();
  state.SetItemsProcessed(state.iterations() * static_cast<long>(days.size()));
}
BENCHMARK(BM_ExportRecords)
    ->ArgName("format")
    ->Arg(static_cast<int>(ExportFormat::CSV))
    ->Arg(static_cast<int>(ExportFormat::JSON));

}  // namespace
}  // namespace spotentry::analysis
