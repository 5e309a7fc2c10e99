#include "reading/report_check.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "format/header_lines.h"
#include "support/cut_reports.h"
#include "support/failing_files.h"
#include "support/file_failure.h"
#include "support/file_holding.h"

namespace spotentry::analysis {
namespace {

using testing::file_holding;

struct Checked {
  std::string out;
  long days, problems, warnings;
  bool operator==(const Checked&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Checked& checked) {
  return os << checked.out << checked.days << " days, " << checked.problems << " problems, "
            << checked.warnings << " warnings";
}

std::string written(std::FILE* out) {
  std::string text(static_cast<std::size_t>(std::ftell(out)), '\0');
  std::rewind(out);
  text.resize(std::fread(text.data(), 1, text.size(), out));
  return text;
}

Checked check(const std::string& bytes, const PieceReading& reading) {
  const auto file = file_holding(bytes);
  const auto out = file_holding("");
  const CheckCounts counts = check_report("r.RAW", file.get(), false, out.get(), reading);
  return {written(out.get()), counts.days, counts.problems, counts.warnings};
}

TEST(ReportCheck, InPiecesFindsWhatTheWholeFileReadAtOnceFinds) {
  for (const auto& report : testing::cut_reports()) {
    const Checked whole = check(report.bytes, {1, UINT64_MAX, 0});
    for (const auto& run : testing::piece_runs(report.bytes.size())) {
      // Every piece held until its turn, or those larger than a stretch (and the last) checked
      // on the calling thread as they are written.
      for (const std::uint64_t held : {std::uint64_t{UINT64_MAX}, run.bytes}) {
        EXPECT_EQ(check(report.bytes, {run.threads, 0, run.bytes, &system_files(), held}), whole)
            << report.what << ", pieces of " << run.bytes << " bytes on " << run.threads
            << " threads, held up to " << held;
      }
    }
  }
}

// The lines before the piece that could not be read are checked and written, in order, then the
// file's reason is given as for a file read whole.
TEST(ReportCheck, AReadFailingInAPieceEndsTheCheckThere) {
  std::string report;
  for (int run = 0; run < 4; ++run) report += testing::cut_reports()[1].bytes;
  const std::string banner(BANNER_START);
  for (std::size_t at = report.find(banner, 1); at != std::string::npos;
       at = report.find(banner, at + 1)) {
    for (const std::size_t threads : {1, 3}) {
      testing::FailingFiles files;
      files.read_fails_at = static_cast<off_t>(at);
      const auto file = file_holding(report);
      const auto out = file_holding("");
      EXPECT_EQ(testing::file_failure_of([&] {
                  check_report("r.RAW", file.get(), false, out.get(), {threads, 0, 97, &files});
                }),
                "cannot read r.RAW: Input/output error")
          << "at " << at;
      EXPECT_EQ(written(out.get()), check(report.substr(0, at), {1, UINT64_MAX, 0}).out)
          << "at " << at;
    }
  }
}

}  // namespace
}  // namespace spotentry::analysis
