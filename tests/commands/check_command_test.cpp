// spotentry check over hand-made and hand-damaged reports: the exact lines it prints and its
// exit status.
#include <gtest/gtest.h>

#include <string>

#include "support/command_run.h"
#include "support/report_lines.h"

namespace spotentry {
namespace {

using testing::REPORT_HEADING_ROW;
using testing::REPORT_HEADINGS;

// Lines 1-9: banner, identity (2 lines), 4 address lines, the month, the headings.
std::string header(const std::string& month) {
  return "********* TELVOR 12-01-2018   21:05:10\r\nSolar data from: ABCD\r\nJane Observer\r\n"
         "12 Hill Road\r\n\r\nTownsville\r\njane@example.org\r\nFor the month of: " +
         month + "\r\n" + REPORT_HEADINGS;
}

// A day line with consistent counts: 3 groups (2 + 1), 12 spots (8 + 4), W 42.
std::string day(const std::string& day_piece, const std::string& ut = "0930") {
  // The day piece must be six characters wide, as "   7  " or "  31  " is, and the time four, so
  // that the counts keep their columns. The Wolf number agrees as well, 10 x 3 + 12 = 42, so a
  // case that varies only the day or the time gets no count errors mixed into its output. Cut to
  // 30 characters, the line ends right after the digits of the 12, and the command still reports
  // the spot count as cut short.
  return day_piece + " G      " + ut + "     3    12    42     2     1     8     4 | ABCD | \r\n";
}

// Takes write_file(), run() and Outcome from CommandRun and adds nothing, so the tests simply run
// under the name Check.
class Check : public testing::CommandRun {};

// The rows also fix how the totals count. An unreadable line is not a day line, one line can give
// several problems (two lines give four where the counts disagree), and two days before any header
// give a single problem, on the first of them.
TEST_F(Check, ReportsEachProblemOnTheLineWhereItIs) {
  const std::string nov = header("NOVEMBER 2018");
  const struct {
    const char* what;
    std::string report;
    // The whole of standard output, totals last. The Wolf check works from the typed g and s, not
    // from the hemisphere sums: 4 and 13 give 53 against the typed 42. A dash or -1 means not
    // given and silences just the checks that need that count, so the line after it has only its
    // spot count wrong.
    std::string out;
    // One problem is enough for 1; warnings alone leave it at 0, as when day 7 comes after day 9.
    int status;
  } cases[] = {
      {"a clean month", nov + day("   7  ") + day("   8  "), "r.RAW: 2 day lines, no problems\n",
       0},
      {"LF lines and an end mark with padding",
       "********* TELVOR 12-01-2018   21:05:10\nFrom: Jane\n\n\n\n\n"
       "For the month of: NOVEMBER 2018\n" +
           REPORT_HEADING_ROW + "\n" + day("   7  ") + "\x1a\x1a\x1a",
       "r.RAW: 1 day line, no problems\n", 0},
      {"a day 31 in November", nov + day("  31  "),
       "r.RAW:10: day 31 is not a day of NOVEMBER 2018 (30 days)\n"
       "r.RAW: 1 day line, 1 problem\n",
       1},
      {"a day twice, the same line and another one",
       nov + day("   7  ") + day("   7  ") + day("   7  ", "1000"),
       "r.RAW:11: day 7 keyed twice: the same line as line 10\n"
       "r.RAW:12: day 7 keyed twice: differs from line 10\n"
       "r.RAW: 3 day lines, 2 problems\n",
       1},
      {"UT 2460 and 2400", nov + day("   7  ", "2460") + day("   8  ", "2400"),
       "r.RAW:10: universal time 2460 is not a time of day\n"
       "r.RAW:11: universal time 2400 is not a time of day\n"
       "r.RAW: 2 day lines, 2 problems\n",
       1},
      {"a line cut short", nov + day("   7  ").substr(0, 30) + "\r\n" + day("   8  "),
       "r.RAW:10: unreadable line: the line stops short in the spot count\n"
       "r.RAW: 1 day line, 1 problem\n",
       1},
      {"a line cut in its observer piece, its counts all there",
       nov + "   7   G      0930     3    12    42     2     1     8     4 | AB\r\n",
       "r.RAW:10: warning: the line stops short in the observer piece; the day is read from its "
       "counts\n"
       "r.RAW: 1 day line, no problems, 1 warning\n",
       0},
      {"a stray address line after the header", nov + "Townsville\r\n" + day("   7  "),
       "r.RAW:10: unreadable line: neither a header line nor a day line\n"
       "r.RAW: 1 day line, 1 problem\n",
       1},
      {"days before any header", day("   1  ") + day("   2  ") + nov + day("   3  "),
       "r.RAW:1: day line before any header: its month is not known\n"
       "r.RAW: 3 day lines, 1 problem\n",
       1},
      {"seeings keyed by hand",
       nov + "   7   {~     0930     3    12    42     2     1     8     4 | ABCD | \r\n" +
           "   8   \x1b\x82     0930     3    12    42     2     1     8     4 | ABCD | \r\n",
       "r.RAW:10: seeing '{~   ' holds a character the seeing field cannot take\n"
       "r.RAW:11: seeing '\\x1b\u00e9   ' holds a character the seeing field cannot take\n"
       "r.RAW: 2 day lines, 2 problems\n",
       1},
      {"counts that disagree, and a count not given that silences its check",
       nov + "   7   G      0930     4    13    42     2     1     8     4 | ABCD | \r\n" +
           "   8   G      0930     4    13    -1     2     -     8     4 | ABCD | \r\n",
       "r.RAW:10: group count error: g is 4 but ng + sg is 2 + 1 = 3\n"
       "r.RAW:10: spot count error: s is 13 but ns + ss is 8 + 4 = 12\n"
       "r.RAW:10: Wolf number error: W is 42 but 10g + s is 10 x 4 + 13 = 53\n"
       "r.RAW:11: spot count error: s is 13 but ns + ss is 8 + 4 = 12\n"
       "r.RAW: 2 day lines, 4 problems\n",
       1},
      {"counts no sky shows, in total and by hemisphere",
       nov + "   7   G      0930     0     5     5     -     -     -     - | ABCD | \r\n" +
           "   8   G      0930     2     0    20     -     -     -     - | ABCD | \r\n" +
           "   9   G      0930     4     3    43     2     2     2     1 | ABCD | \r\n" +
           "  10   G      0930     1     2    12     1     0     0     2 | ABCD | \r\n",
       "r.RAW:10: spots without groups: g is 0 but s is 5\n"
       "r.RAW:11: groups without spots: g is 2 but s is 0\n"
       "r.RAW:12: fewer spots than groups: s is 3 but g is 4\n"
       "r.RAW:12: fewer spots than groups in the south: ss is 1 but sg is 2\n"
       "r.RAW:13: groups without spots in the north: ng is 1 but ns is 0\n"
       "r.RAW:13: spots without groups in the south: sg is 0 but ss is 2\n"
       "r.RAW: 4 day lines, 6 problems\n",
       1},
      {"February 29 by the leap-year rule",
       header("FEBRUARY 1900") + day("  29  ") + header("FEBRUARY 2000") + day("  29  ") +
           header("FEBRUARY 2019") + day("  29  "),
       "r.RAW:10: day 29 is not a day of FEBRUARY 1900 (28 days)\n"
       "r.RAW:30: day 29 is not a day of FEBRUARY 2019 (28 days)\n"
       "r.RAW: 3 day lines, 2 problems\n",
       1},
      {"an appended run of the same month keeps the days of the first",
       nov + day("   7  ") + header("NOVEMBER 2018") + day("   7  "),
       "r.RAW:20: day 7 keyed twice: the same line as line 10\n"
       "r.RAW: 2 day lines, 1 problem\n",
       1},
      {"a month the header does not name", header("NOVEMBRE 2018") + day("  31  "),
       "r.RAW:8: 'For the month of:' names no month and year: 'NOVEMBRE 2018'\n"
       "r.RAW: 1 day line, 1 problem\n",
       1},
      {"a header that breaks off",
       "********* TELVOR 12-01-2018   21:05:10\r\nSolar data from: ABCD\r\n" + day("   7  "),
       "r.RAW:1: the header block breaks off before its column headings\n"
       "r.RAW: 1 day line, 1 problem\n",
       1},
      {"days out of order are only a warning", nov + day("   9  ") + day("   7  "),
       "r.RAW:11: warning: day 7 comes after day 9 (line 10)\n"
       "r.RAW: 2 day lines, no problems, 1 warning\n",
       0},
  };
  for (const auto& c : cases) {
    // Each row writes over the same file, which is why the expected lines can all begin with
    // r.RAW.
    write_file("r.RAW", c.report);
    const Outcome outcome = run("check r.RAW");
    // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and c.what tells
    // which row failed.
    EXPECT_EQ(outcome.out, c.out) << c.what;
    EXPECT_EQ(outcome.status, c.status) << c.what;
    // Problems and warnings about a report's content go to standard output, so nothing may appear
    // here while the file itself can be read.
    EXPECT_EQ(outcome.err, "") << c.what;
  }
}

// One file that cannot be read does not stop the others; it decides the exit status.
TEST_F(Check, AFileThatCannotBeReadGivesStatusTwoAndTheReason) {
  write_file("good.RAW", header("MAY 2000") + day("   1  "));
  write_file("bad.RAW", header("MAY 2000") + day("  32  "));
  // bad.RAW comes after the missing file, so its lines appear only if the run goes on past that
  // failure. The folder adds a second kind of input that cannot be read.
  const Outcome outcome = run("check good.RAW missing.RAW bad.RAW .");
  // The unreadable inputs outrank the 1 that bad.RAW calls for.
  EXPECT_EQ(outcome.status, 2);
  // Only the two readable files appear, in the order of the arguments; the other two get no totals
  // line.
  EXPECT_EQ(outcome.out,
            "good.RAW: 1 day line, no problems\n"
            "bad.RAW:10: day 32 is not a day of MAY 2000 (31 days)\n"
            "bad.RAW: 1 day line, 1 problem\n");
  // Both failures are reported, not just the first. The missing file's reason is the system's own
  // error text, while the folder gets the program's wording.
  EXPECT_EQ(outcome.err,
            "spotentry: cannot read missing.RAW: No such file or directory\n"
            "spotentry: cannot read .: it is a folder\n");
}

}  // namespace
}  // namespace spotentry
