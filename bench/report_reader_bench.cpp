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
#include "flow/program_state.h"
#include "format/day_line.h"
#include "reading/observed_month.h"
#include "report/report_header.h"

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
    ProgramState state;
    state.profile.observer_id = "ABCD";
    state.profile.observer_name = "Jane Observer";
    state.profile.address1 = "12 Hill Road";
    state.profile.address3 = "Townsville";
    state.profile.email = "jane@example.org";
    state.profile.NINFO = 1;
    state.profile.info_lines[0] = "Refractor 80 mm, projection";
    for (int m = 0; bytes_ < size; ++m) {
      const int year = 2000 + m / 12;
      const int month = 1 + m % 12;
      state.month_year_text = month_title({year, month});
      std::string block = report_header_text(state.profile, state.month_year_text, {year, month, 1, 21, 5, 9, 0});
      for (int day = 1; day <= days_in_month({year, month}); ++day) {
        DayRecord record;
        record.day = static_cast<std::int16_t>(day);
        record.seeing = "G    ";
        record.ut = "0930";
        record.ng = static_cast<std::int16_t>(day % 7);
        record.sg = static_cast<std::int16_t>(day % 5);
        record.ns = static_cast<std::int16_t>(day * 3 % 40);
        record.ss = static_cast<std::int16_t>(day * 7 % 30);
        record.g = static_cast<std::int16_t>(record.ng + record.sg);
        record.s = static_cast<std::int16_t>(record.ns + record.ss);
        record.w = static_cast<std::int16_t>(10 * record.g + record.s);
        record.remark = day % 3 == 0 ? " faculae near the eastern limb" : "";
        block += format_day_line(record, "ABCD");
        ++days_;
      }
      std::fwrite(block.data(), 1, block.size(), file);
      bytes_ += static_cast<long>(block.size());
    }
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
