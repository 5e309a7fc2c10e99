// The report reader over large files: reports of 25 and 100 MB (one header block per month,
// every day of every month, counts that agree) are made in a temporary folder, then `spotentry
// check --quiet` and `spotentry export --json` run over them. The time per MB should not grow
// with the size; peak_rss_kb is the process's peak resident memory after the runs, which stays
// far below the files' sizes because the reader holds one line (and a header block) at a time.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "commands/check_command.h"
#include "commands/export_command.h"
#include "large_report.h"

namespace spotentry::analysis {
namespace {

constexpr long MEGABYTE = 1000L * 1000;

// A report file of at least `size` bytes, removed at exit.
class LargeReport {
 public:
  explicit LargeReport(long size) {
    char pattern[] = "/tmp/spotentry-bench-XXXXXX";
    if (!::mkdtemp(pattern)) std::abort();
    folder_ = pattern;
    path_ = folder_ + "/ABCD0001.RAW";
    std::FILE* file = std::fopen(path_.c_str(), "wb");
    if (!file) std::abort();
    const bench::ReportSize written = bench::write_large_report(file, size);
    bytes_ = written.bytes;
    days_ = written.days;
    std::fclose(file);
  }
  ~LargeReport() { std::filesystem::remove_all(folder_); }

  const std::string& path() const { return path_; }
  long bytes() const { return bytes_; }
  long days() const { return days_; }

 private:
  std::string folder_;
  std::string path_;
  long bytes_ = 0;
  long days_ = 0;
};

// Made once for all the benchmarks of a run.
const LargeReport& large_report(long megabytes) {
  static std::map<long, std::unique_ptr<LargeReport>> reports;
  auto& report = reports[megabytes];
  if (!report) report = std::make_unique<LargeReport>(megabytes * MEGABYTE);
  return *report;
}

double peak_rss_kb() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss);
}

void BM_CheckLargeReport(benchmark::State& state) {
  const LargeReport& report = large_report(state.range(0));
  for (auto _ : state) {
    if (run_check_command({"--quiet", report.path()}) != 0) state.SkipWithError("problems found");
  }
  state.SetBytesProcessed(state.iterations() * report.bytes());
  state.counters["days"] = static_cast<double>(report.days());
  state.counters["peak_rss_kb"] = peak_rss_kb();
}
BENCHMARK(BM_CheckLargeReport)->Unit(benchmark::kMillisecond)->Iterations(3)->Arg(25)->Arg(100);

void BM_ExportLargeReportAsJson(benchmark::State& state) {
  const LargeReport& report = large_report(state.range(0));
  for (auto _ : state) {
    if (run_export_command({"--json", "-o", "/dev/null", report.path()}) != 0) {
      state.SkipWithError("export failed");
    }
  }
  state.SetBytesProcessed(state.iterations() * report.bytes());
  state.counters["peak_rss_kb"] = peak_rss_kb();
}
BENCHMARK(BM_ExportLargeReportAsJson)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Arg(25)
    ->Arg(100);

}  // namespace
}  // namespace spotentry::analysis
