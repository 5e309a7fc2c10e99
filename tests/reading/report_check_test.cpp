#include "reading/report_check.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <string>

#include "common/file_system.h"
#include "format/header_lines.h"
#include "support/cut_reports.h"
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

// Reads fail where a piece begins, as a disk that cannot give that block.
class FailingPiece : public SystemFiles {
 public:
  explicit FailingPiece(off_t at) : at_(at) {}
  ssize_t pread(int fd, void* data, std::size_t size, off_t offset) override {
    if (offset != at_) return SystemFiles::pread(fd, data, size, offset);
    errno = EIO;
    return -1;
  }

 private:
  off_t at_;
};

TEST(ReportCheck, InPiecesFindsWhatTheWholeFileReadAtOnceFinds) {
  for (const auto& report : testing::cut_reports()) {
    const Checked whole = check(report.bytes, {1, UINT64_MAX, 0});
    for (const std::uint64_t bytes : testing::piece_sizes(report.bytes.size())) {
      for (const std::size_t threads : {1, 3}) {
        EXPECT_EQ(check(report.bytes, {threads, 0, bytes}), whole)
            << report.what << ", pieces of " << bytes << " bytes on " << threads << " threads";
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
      FailingPiece files(static_cast<off_t>(at));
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
