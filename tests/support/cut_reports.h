// Small reports for the reading in pieces: each holds what may go wrong where a file is cut at
// a header block, so that read with tiny pieces, every header block in it is a cut somewhere.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/text.h"
#include "support/report_lines.h"

namespace spotentry::testing {

struct CutReport {
  const char* what;
  std::string bytes;
};

// A header block of the month ("NOVEMBER 2018"), its lines ended by `end`.
inline std::string cut_header(const std::string& month, const std::string& end = "\r\n",
                              const std::string& id = "ABCD",
                              const std::string& name = "Jane Observer") {
  return "********* TELVOR 12-01-2018   21:05:10" + end + "Solar data from: " + id + end + name +
         end + "12 Hill Road" + end + end + "Townsville" + end + "jane@example.org" + end +
         "For the month of: " + month + end + REPORT_HEADING_ROW + end;
}

// A day line with consistent counts, or with a wrong Wolf number when `w` is given.
inline std::string cut_day(int day, const std::string& end = "\r\n", const std::string& w = "42") {
  std::string number = std::to_string(day);
  return std::string(4 - number.size(), ' ') + number + "   G      0930     3    12    " + w +
         "     2     1     8     4 | ABCD | " + end;
}

inline std::vector<CutReport> cut_reports() {
  const std::string nov = cut_header("NOVEMBER 2018");
  const std::string dec = cut_header("DECEMBER 2018");
  return {
      {"months that change at every block", nov + cut_day(1) + cut_day(2) + dec + cut_day(1) + nov +
                                                cut_day(3, "\r\n", "99") + dec + cut_day(2)},
      {"one month over several blocks: days twice and out of order across them",
       nov + cut_day(1) + cut_day(5) + nov + cut_day(5) + cut_day(2) + nov + nov + cut_day(1) +
           dec + nov + cut_day(7) + cut_day(6)},
      {"a block of the month between blocks of another that have no days",
       nov + cut_day(4) + dec + nov + cut_day(4) + cut_header("JANUARY 2019", "\r\n", "WXYZ") +
           cut_header("NOVEMBER 2018", "\r\n", "WXYZ") + cut_day(3)},
      {"an observer's name that changes between blocks of the same identifier",
       nov + cut_day(1) + cut_header("NOVEMBER 2018", "\r\n", "ABCD", "Jane Other") + cut_day(2) +
           cut_header("JANUARY 2019", "\r\n", "ABCD", "Jane Other") + cut_day(3) + dec +
           cut_day(4)},
      {"blocks without a month, and one whose month is no month",
       nov + cut_day(1) + "********* TELVOR 12-01-2018   21:05:10\r\nFrom: Jane\r\n" +
           REPORT_HEADINGS + cut_day(1) + cut_day(1) + cut_header("SMARCH 2018") + cut_day(2) +
           cut_day(2)},
      {"a header block broken off before a banner, its lines read again",
       nov + cut_day(1) + "********* TELVOR 12-01-2018   21:05:10\r\nSolar data from: ABCD\r\n" +
           "Jane\r\nFor the month of: NOVEMBER 2018\r\nRefractor\r\n" + nov + cut_day(2)},
      {"an address line that looks like a banner",
       "********* TELVOR 12-01-2018   21:05:10\r\nSolar data from: ABCD\r\nJane\r\n"
       "********* TELVOR on the roof\r\nFor the month of: NOVEMBER 2018\r\n" +
           REPORT_HEADINGS + cut_day(1) + nov + cut_day(1)},
      {"unreadable lines, a banner line too long to be one and a line cut short",
       nov + cut_day(1) + "no day at all\r\n" + nov.substr(0, 20) + std::string(70000, 'x') +
           "\r\n" + cut_day(2) + cut_day(3).substr(0, 12) + "\r\n" + nov + cut_day(4)},
      {"lines ended by CR alone", cut_header("NOVEMBER 2018", "\r") + cut_day(1, "\r") +
                                      cut_header("NOVEMBER 2018", "\r") + cut_day(1, "\r") +
                                      cut_header("DECEMBER 2018", "\r") + cut_day(1, "\r")},
      {"lines ended by LF alone, the last without its line end",
       cut_header("NOVEMBER 2018", "\n") + cut_day(1, "\n") + cut_header("DECEMBER 2018", "\n") +
           cut_day(1, "")},
      {"a byte-order mark, and lines ended every way",
       std::string(UTF8_BYTE_ORDER_MARK) + nov + cut_day(1, "\r") + cut_day(2, "\n") +
           cut_header("DECEMBER 2018", "\r") + cut_day(3, "\n") + nov + cut_day(2)},
      {"end-of-file marks in the middle and at the end",
       nov + cut_day(1) + "\x1a\x1a" + nov + cut_day(2) + "\x1a\r\n" + dec + cut_day(1, "\x1a") +
           nov + cut_day(3) + std::string("\x1a\0\x1a", 3)},
      {"an end-of-file mark starting a line, NULs past how far a piece is looked ahead, text on",
       nov + cut_day(1) + "\x1a" + std::string(70000, '\0') + "\r\n" + cut_day(2) + dec +
           cut_day(3)},
      {"day lines before any header",
       cut_day(1) + cut_day(1) + nov + cut_day(1) + dec + cut_day(40)},
  };
}

// How a cut report of `size` bytes is read in pieces for a test: every small piece size up to
// the longest run between two banners there (a cut at every header block), a few for a file
// with long lines; on one thread, and every fourth of them on three as well.
struct PieceRun {
  std::uint64_t bytes;
  std::size_t threads;
};

inline std::vector<PieceRun> piece_runs(std::size_t size) {
  std::vector<std::uint64_t> sizes = {150, 1000, 10000, size / 2};
  if (size <= 20000) {
    sizes.clear();
    for (std::uint64_t bytes = 4; bytes <= 400; bytes += bytes < 120 ? 1 : 9) {
      sizes.push_back(bytes);
    }
  }
  std::vector<PieceRun> runs;
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    runs.push_back({sizes[i], 1});
    if (i % 4 == 0) runs.push_back({sizes[i], 3});
  }
  return runs;
}

}  // namespace spotentry::testing
