#include "outputs/export_report.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "common/files.h"
#include "format/header_lines.h"
#include "support/cut_reports.h"
#include "support/failing_files.h"
#include "support/file_holding.h"

namespace spotentry::analysis {
namespace {

using testing::cut_day;
using testing::cut_header;

struct Exported {
  std::string out;
  std::string notes;
  long left_out = 0;
  std::string failure;
  bool operator==(const Exported&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Exported& exported) {
  return os << exported.out << exported.notes << exported.left_out << " left out; "
            << exported.failure;
}

const std::vector<std::size_t> COLUMNS = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};

// The export of `bytes` as the file r.RAW, into a block that starts small and grows.
Exported export_of(const std::string& bytes, ExportFormat format, const PieceReading& reading) {
  const auto file = testing::file_holding(bytes);
  OutputBlock block(64);
  const auto make_writer = [&](OutputBlock& into, bool header) {
    return make_export_writer(format, COLUMNS, ',', header, into);
  };
  const auto writer = make_writer(block, true);
  writer->begin();
  writer->file("r.RAW");
  Exported exported;
  try {
    exported.left_out = export_report(
        "r.RAW", "r.RAW", file.get(), COLUMNS, *writer,
        [&](OutputBlock& into) { return make_writer(into, false); },
        [&](const std::string& note) { exported.notes += note + "\n"; }, reading);
    writer->end();
  } catch (const FileError& e) {
    exported.failure = e.what();
  }
  exported.out = std::string(block.written());
  return exported;
}

const PieceReading ONE_READING{1, UINT64_MAX, 0};

// Lines cut short in the observer piece (said) and lines that are no day lines (counted), in
// blocks of their own and of others.
std::string notes_report() {
  const std::string nov = cut_header("NOVEMBER 2018");
  return cut_day(9).substr(0, 64) + "\r\n" + nov + cut_day(1) + cut_day(2).substr(0, 64) + "\r\n" +
         "no day\r\n" + cut_header("DECEMBER 2018") + cut_day(3).substr(0, 60) + "\r\n" + nov +
         nov + cut_day(4) + "neither\r\n";
}

// Cut at every place, on one thread and on three, with the pieces held for their turn or read
// when it comes, the records, their commas and header, the notes and the count of lines left
// out are those of one reading.
TEST(ExportReport, InPiecesWritesWhatOneReadingWrites) {
  auto reports = testing::cut_reports();
  reports.push_back({"notes of lines cut short, unreadable lines", notes_report()});
  for (const auto& report : reports) {
    for (const ExportFormat format : {ExportFormat::CSV, ExportFormat::JSON}) {
      const Exported whole = export_of(report.bytes, format, ONE_READING);
      ASSERT_EQ(whole.failure, "");
      for (const auto& run : testing::piece_runs(report.bytes.size())) {
        for (const std::uint64_t held : {std::uint64_t{1} << 20, std::uint64_t{300}}) {
          EXPECT_EQ(
              export_of(report.bytes, format, {run.threads, 0, run.bytes, &system_files(), held}),
              whole)
              << report.what << (format == ExportFormat::CSV ? ", CSV" : ", JSON") << ", pieces of "
              << run.bytes << " bytes on " << run.threads << " threads, held up to " << held;
        }
      }
    }
  }
}

// A read failing where a piece begins: the records and notes of the lines before it are out, in
// order, and the failure is the file's reason, as for the file read whole.
TEST(ExportReport, AReadFailingInAPieceEndsTheExportThere) {
  std::string report;
  for (int run = 0; run < 4; ++run) report += notes_report();
  // Each banner after the first stretch of the file begins a piece.
  constexpr std::uint64_t PIECE_BYTES = 97;
  const std::string banner(BANNER_START);
  for (std::size_t at = report.find(banner, PIECE_BYTES); at != std::string::npos;
       at = report.find(banner, at + 1)) {
    Exported before = export_of(report.substr(0, at), ExportFormat::CSV, ONE_READING);
    before.failure = "cannot read r.RAW: Input/output error";
    before.left_out = 0;
    for (const std::size_t threads : {1, 3}) {
      for (const std::uint64_t held : {std::uint64_t{1} << 20, std::uint64_t{0}}) {
        testing::FailingFiles files;
        files.read_fails_at = static_cast<off_t>(at);
        EXPECT_EQ(export_of(report, ExportFormat::CSV, {threads, 0, PIECE_BYTES, &files, held}),
                  before)
            << "at " << at << " on " << threads << " threads, held up to " << held;
      }
    }
  }
}

}  // namespace
}  // namespace spotentry::analysis
