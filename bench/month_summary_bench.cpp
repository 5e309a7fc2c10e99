// summary's pieces after the reader, on the months of a generated report: gathering the days into
// months, working out the months' figures, and writing them as JSON. Each gives the time per
// day (or per month) so that a change to one piece shows apart from the reader's time.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "figures/month_collector.h"
#include "figures/month_series.h"
#include "large_report.h"
#include "outputs/summary_json.h"

namespace spotentry::analysis {
namespace {

constexpr long MEGABYTE = 1000L * 1000;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// A generated report of `megabytes` in a temporary file, read back from its start.
std::unique_ptr<std::FILE, FileCloser> report_file(long megabytes, bench::ReportSize& size) {
  std::unique_ptr<std::FILE, FileCloser> file(std::tmpfile());
  if (!file) std::abort();
  size = bench::write_large_report(file.get(), megabytes * MEGABYTE);
  std::rewind(file.get());
  return file;
}

std::deque<CollectedMonth> collected_months(long megabytes) {
  bench::ReportSize size;
  const auto file = report_file(megabytes, size);
  MonthCollector collector([](const std::string&) {});
  collector.read_file("r.RAW", file.get());
  return collector.take_months();
}

// The reader and the collector: the time per day line of the report.
void BM_CollectMonths(benchmark::State& state) {
  bench::ReportSize size;
  const auto file = report_file(state.range(0), size);
  for (auto _ : state) {
    std::rewind(file.get());
    MonthCollector collector([](const std::string&) {});
    collector.read_file("r.RAW", file.get());
    benchmark::DoNotOptimize(collector.take_months());
  }
  state.SetItemsProcessed(state.iterations() * size.days);
}
BENCHMARK(BM_CollectMonths)->Unit(benchmark::kMillisecond)->Arg(25);

// A month's figures from its days, as the summary works them out when it writes the month: the
// time per day.
void BM_MonthFigures(benchmark::State& state) {
  const MonthSeries series(collected_months(25), nullptr, nullptr);
  long days = 0;
  for (std::size_t i = 0; i < series.size(); ++i) days += series.month(i).days.size();
  for (auto _ : state) {
    for (std::size_t i = 0; i < series.size(); ++i) {
      benchmark::DoNotOptimize(series.summary(i).figures.r.sum);
    }
  }
  state.SetItemsProcessed(state.iterations() * days);
}
BENCHMARK(BM_MonthFigures)->Unit(benchmark::kMillisecond);

// The whole JSON document, figures included: the time per month, on one thread (1) and on as
// many as the machine gives (0).
void BM_SummaryJson(benchmark::State& state) {
  const MonthSeries series(collected_months(25), nullptr, nullptr);
  std::size_t bytes = 0;
  for (auto _ : state) {
    MonthTotals totals(nullptr, nullptr);
    write_summary_json(
        series, totals, 0, {KMethod::Geometric},
        [&](std::string_view text) { bytes += text.size(); },
        static_cast<std::size_t>(state.range(0)));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(series.size()));
  state.SetBytesProcessed(static_cast<long>(bytes));
}
BENCHMARK(BM_SummaryJson)->Unit(benchmark::kMillisecond)->Arg(1)->Arg(0)->UseRealTime();

}  // namespace
}  // namespace spotentry::analysis
