/*
 * Feeds whole reports as bytes through trace_report and compares the items it gives, written as
 * text, with the expected list. An H item is a header block with its first line, identifier, name,
 * month and the month's line, and whether it is complete or broken; a D item is a day line with
 * the header it falls under; a U item is a line that could not be read, with the reason. Line
 * numbers run through the whole file, so a line lost or counted twice shifts the items after it.
 */
#include "reading/report_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reading/report_trace.h"
#include "support/report_lines.h"

namespace spotentry::analysis {
namespace {

using spotentry::testing::REPORT_HEADING_ROW;

using testing::trace_report;

const std::string DAY_7 =
    "   7   G      0930     3    12    42     2     1     8     4 | ABCD |  faculae near limb";
const std::string DAY_15 = "  15    ---   1345     0     0     0     -     -     -     - | ABCD | ";
// The seeing keeps the blanks of its column and the time its leading zero, while the remark loses
// the blanks before it.
const std::string TRACE_7 = "7|G    |0930|3 12 42 2 1 8 4|ABCD|faculae near limb";
// A "-" in the line stays "-" in the trace, apart from a count of 0, and an empty remark leaves
// nothing after the last bar.
const std::string TRACE_15 = "15| --- |1345|0 0 0 - - - -|ABCD|";

// The block the program writes for an observer with an identifier and one information line.
std::string header(const std::string& month, const std::string& end = "\r\n") {
  return "********* TELVOR 12-01-2026   21:05:09" + end + "Solar data from: ABCD" + end +
         "Jane Observer" + end + "12 Hill Road" + end + end + "Townsville" + end +
         "jane@example.org" + end + "For the month of: " + month + end + "Refractor 80 mm" + end +
         REPORT_HEADING_ROW + end;
}

// what names the case in a failure, bytes is the whole file, and trace holds the expected items in
// file order.
struct FileCase {
  const char* what;
  std::string bytes;
  std::vector<std::string> trace;
};

TEST(ReportReader, ReadsWholeFiles) {
  const std::string H1 = "H1 ABCD|Jane Observer|NOVEMBER 2026 11/2026 at 8 complete";
  // End marks and zero bytes at the file's end give no item, and a byte-order mark is dropped only
  // at the very start; elsewhere either one spoils the line it stands in. A month name that is not
  // known leaves "-/-" but the block still counts as complete.
  const FileCase cases[] = {
      {"CR LF lines",
       header("NOVEMBER 2026") + DAY_7 + "\r\n" + DAY_15 + "\r\n",
       {H1, "D11 " + TRACE_7 + " under H1", "D12 " + TRACE_15 + " under H1"}},
      {"lines that end in CR alone, as an old editor saved them",
       header("NOVEMBER 2026", "\r") + DAY_7 + "\r" + DAY_15 + "\r",
       {H1, "D11 " + TRACE_7 + " under H1", "D12 " + TRACE_15 + " under H1"}},
      {"LF lines, the last without its line end",
       header("NOVEMBER 2026", "\n") + DAY_7 + "\n" + DAY_15,
       {H1, "D11 " + TRACE_7 + " under H1", "D12 " + TRACE_15 + " under H1"}},
      {"an end-of-file mark and its padding",
       header("NOVEMBER 2026") + DAY_7 + "\r\n" + std::string("\x1a\x1a\0\0\x1a", 5),
       {H1, "D11 " + TRACE_7 + " under H1"}},
      {"an end-of-file mark right after the last line's text",
       header("NOVEMBER 2026") + DAY_15 + "\x1a",
       {H1, "D11 " + TRACE_15 + " under H1"}},
      {"an appended run with a header of its own",
       header("NOVEMBER 2026") + DAY_7 + "\r\n" + header("DECEMBER 2026") + DAY_15 + "\r\n",
       {H1, "D11 " + TRACE_7 + " under H1",
        "H12 ABCD|Jane Observer|DECEMBER 2026 12/2026 at 19 complete",
        "D22 " + TRACE_15 + " under H12"}},
      {"no identifier",
       "********* TELVOR 02-03-1996   08:15:00\r\nFrom: Bob Jones\r\n\r\n\r\n\r\n\r\n"
       "For the month of: FEBRUARY 1996\r\n" +
           REPORT_HEADING_ROW + "\r\n" + DAY_7 + "\r\n",
       {"H1 |Bob Jones|FEBRUARY 1996 2/1996 at 7 complete", "D9 " + TRACE_7 + " under H1"}},
      {"day lines before any header, a stray line, an empty line",
       DAY_7 + "\r\nSunnyvale\r\n\r\n" + header("MAY 2000") + DAY_15 + "\r\n",
       {"D1 " + TRACE_7 + " before any header", "U2 neither a header line nor a day line",
        "U3 an empty line", "H4 ABCD|Jane Observer|MAY 2000 5/2000 at 11 complete",
        "D14 " + TRACE_15 + " under H4"}},
      {"a month the table does not know",
       header("NOVEMBRE 2026") + DAY_7 + "\r\n",
       {"H1 ABCD|Jane Observer|NOVEMBRE 2026 -/- at 8 complete", "D11 " + TRACE_7 + " under H1"}},
      {"an end mark in the middle of the file is a byte of its line",
       header("NOVEMBER 2026") + "\x1a" + DAY_7 + "\r\n" + DAY_15 + "\r\n",
       {H1, "U11 neither a header line nor a day line", "D12 " + TRACE_15 + " under H1"}},
      {"an empty file", "", {}},
      {"nothing but an end mark", "\x1a", {}},
      {"a UTF-8 byte-order mark an editor put before the first line",
       "\xef\xbb\xbf" + header("NOVEMBER 2026") + DAY_7 + "\r\n",
       {H1, "D11 " + TRACE_7 + " under H1"}},
      {"the same bytes after the start are a line's own",
       header("NOVEMBER 2026") + "\xef\xbb\xbf" + DAY_7 + "\r\n",
       {H1, "U11 neither a header line nor a day line"}},
      {"nothing but a byte-order mark", "\xef\xbb\xbf", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(trace_report(c.bytes), c.trace) << c.what;
}

// A block that breaks off is returned as far as it goes; the lines after the break are read
// again, so no day is lost and no line is passed over.
TEST(ReportReader, ReturnsABrokenHeaderAndReadsOnAfterIt) {
  const std::string banner = "********* TELVOR 12-01-2026   21:05:09\r\n";
  const FileCase cases[] = {
      {"a day line right after the banner",
       banner + DAY_7 + "\r\n",
       {"H1 || -/- broken", "D2 " + TRACE_7 + " under H1"}},
      {"no month line before the headings",
       banner + "Solar data from: ABCD\r\nJane\r\na\r\nb\r\n" + REPORT_HEADING_ROW + "\r\n" +
           DAY_7 + "\r\n",
       {"H1 ABCD|Jane| -/- complete", "D7 " + TRACE_7 + " under H1"}},
      {"the headings deleted",
       banner + "From: Jane\r\na\r\nb\r\nc\r\nd\r\nFor the month of: JUNE 2020\r\n" + DAY_7 +
           "\r\n" + DAY_15 + "\r\n",
       {"H1 |Jane|JUNE 2020 6/2020 at 7 broken", "D8 " + TRACE_7 + " under H1",
        "D9 " + TRACE_15 + " under H1"}},
      {"a second banner inside the block",
       banner + "From: Jane\r\na\r\n" + header("JULY 2021"),
       {"H1 |Jane| -/- broken", "U3 neither a header line nor a day line",
        "H4 ABCD|Jane Observer|JULY 2021 7/2021 at 11 complete"}},
      {"more address lines than a header has",
       banner + "From: Jane\r\na\r\nb\r\nc\r\nd\r\ne\r\nFor the month of: JUNE 2020\r\n",
       {"H1 |Jane| -/- broken", "U3 neither a header line nor a day line",
        "U4 neither a header line nor a day line", "U5 neither a header line nor a day line",
        "U6 neither a header line nor a day line", "U7 neither a header line nor a day line",
        "U8 neither a header line nor a day line"}},
  };
  for (const auto& c : cases) EXPECT_EQ(trace_report(c.bytes), c.trace) << c.what;
}

TEST(ReportReader, AnOverlongLineIsUnreadableAndTheNextLineStillReads) {
  const std::string bytes = header("MAY 2000") + std::string(200000, 'x') + "\r\n" + DAY_7;
  EXPECT_EQ(
      trace_report(bytes),
      (std::vector<std::string>{"H1 ABCD|Jane Observer|MAY 2000 5/2000 at 8 complete",
                                "U11 longer than 65536 bytes", "D12 " + TRACE_7 + " under H1"}));
}

// Lines and padding that straddle the reader's buffer come out whole.
TEST(ReportReader, LinesAcrossTheReadBufferKeepTheirBytes) {
  std::string bytes = header("MAY 2000");
  std::vector<std::string> trace = {"H1 ABCD|Jane Observer|MAY 2000 5/2000 at 8 complete"};
  for (int i = 0; i < 2000; ++i) {
    bytes += DAY_7 + "\r\n";
    trace.push_back("D" + std::to_string(11 + i) + " " + TRACE_7 + " under H1");
  }
  // This padding is longer than the longest line allowed, yet it must add no item, not even one
  // for an overlong line.
  bytes += std::string(70000, '\x1a');
  EXPECT_EQ(trace_report(bytes), trace);
}

}  // namespace
}  // namespace spotentry::analysis
