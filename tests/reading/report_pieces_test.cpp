#include "reading/report_pieces.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <set>
#include <string>
#include <vector>

#include "reading/report_reader.h"
#include "reading/report_trace.h"
#include "support/cut_reports.h"
#include "support/file_holding.h"

namespace spotentry::analysis {
namespace {

using testing::cut_reports;
using testing::file_holding;
using testing::trace_item;
using testing::trace_report;

// The items of the pieces, read one after another.
std::vector<std::string> trace_pieces(int fd, const std::vector<ReportPiece>& pieces) {
  std::vector<std::string> trace;
  for (const ReportPiece& piece : pieces) {
    ReportReader reader(fd, piece.start, piece.bytes);
    while (const auto item = reader.next()) trace.push_back(trace_item(*item));
  }
  return trace;
}

// The lines where the whole file's reader starts a header block, but the first line.
std::set<long> header_lines(const std::vector<std::string>& trace) {
  std::set<long> lines;
  for (const std::string& item : trace) {
    if (item[0] == 'H' && std::stol(item.substr(1)) > 1) lines.insert(std::stol(item.substr(1)));
  }
  return lines;
}

TEST(ReportPieces, ReadOneAfterAnotherGiveTheItemsOfTheWholeFile) {
  for (const auto& report : cut_reports()) {
    const std::vector<std::string> whole = trace_report(report.bytes);
    const auto file = file_holding(report.bytes);
    ASSERT_TRUE(file);
    std::set<long> cut_at;
    for (const auto& run : testing::piece_runs(report.bytes.size())) {
      const auto pieces = cut_report(::fileno(file.get()), {run.threads, 0, run.bytes});
      if (pieces.empty()) continue;
      EXPECT_EQ(trace_pieces(::fileno(file.get()), pieces), whole)
          << report.what << ", pieces of " << run.bytes << " bytes on " << run.threads
          << " threads";
      for (std::size_t i = 1; i < pieces.size(); ++i) cut_at.insert(pieces[i].start.number);
    }
    // Every banner the whole file's reader starts a header at, and nothing else, was a cut.
    EXPECT_EQ(cut_at, header_lines(whole)) << report.what;
  }
}

TEST(ReportPieces, AFileIsReadWholeWhenSmallNotAFileOrWithoutABannerToCutAt) {
  const std::string report = testing::cut_header("MAY 2019") + testing::cut_day(1) +
                             testing::cut_header("JUNE 2019") + testing::cut_day(1);
  const auto file = file_holding(report);
  const int fd = ::fileno(file.get());
  EXPECT_EQ(cut_report(fd, {2, report.size() + 1, 16}).size(), 0u) << "smaller than the least";
  EXPECT_EQ(cut_report(fd, {2, report.size(), 16}).size(), 2u) << "as large as the least";
  const auto no_banner = file_holding(testing::cut_day(1) + testing::cut_day(2));
  EXPECT_EQ(cut_report(::fileno(no_banner.get()), {2, 0, 4}).size(), 0u) << "no banner";
  int pipe_ends[2];
  ASSERT_EQ(::pipe(pipe_ends), 0);
  ASSERT_EQ(::write(pipe_ends[1], report.data(), report.size()),
            static_cast<ssize_t>(report.size()));
  EXPECT_EQ(cut_report(pipe_ends[0], {2, 0, 16}).size(), 0u) << "a pipe";
  ::close(pipe_ends[0]);
  ::close(pipe_ends[1]);
}

// A report the interactive program appends to while it is read: the last piece goes on to the
// file's end, wherever that is by then, and every line comes once, in order.
TEST(ReportPieces, AFileThatGrowsIsReadToItsNewEnd) {
  const std::string start = testing::cut_header("MAY 2019") + testing::cut_day(1) +
                            testing::cut_header("JUNE 2019") + testing::cut_day(1);
  const std::string grown = start + testing::cut_day(2) + testing::cut_header("JULY 2019");
  const auto file = file_holding(start);
  const int fd = ::fileno(file.get());
  const auto pieces = cut_report(fd, {2, 0, 100});
  ASSERT_EQ(pieces.size(), 2u);
  ASSERT_EQ(::pwrite(fd, grown.data() + start.size(), grown.size() - start.size(),
                     static_cast<off_t>(start.size())),
            static_cast<ssize_t>(grown.size() - start.size()));
  EXPECT_EQ(trace_pieces(fd, pieces), trace_report(grown));
}

}  // namespace
}  // namespace spotentry::analysis
