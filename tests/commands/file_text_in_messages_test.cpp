// Messages that quote a file's text show its control bytes as visible escapes and quote it whole:
// a file can neither clear the observer's screen through a warning nor cut the message short.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/command_run.h"
#include "support/report_lines.h"

namespace spotentry {
namespace {

// Builds small report and reference files with an escape sequence or a NUL inside one field, runs
// the real commands on them, and searches the output for the field's text with those bytes spelled
// out. Each case must also leave no raw control byte on either stream.
class FileTextInMessages : public testing::CommandRun {};

// `seeing` is a fixed-width column: a replacement must be five characters, like the default, or
// the later columns of the day's line shift.
std::string report_for_month(const std::string& month_text, const std::string& seeing = "G    ") {
  return "********* TELVOR 06-01-2000   10:00:00\r\nFrom: Jane\r\n\r\n\r\n\r\n\r\n"
         "For the month of: " +
         month_text + "\r\n" + testing::REPORT_HEADINGS + "   1   " + seeing +
         "  0700     1     2    12     -     -     -     - |      | \r\n";
}

TEST_F(FileTextInMessages, ControlBytesAreShownAsEscapesAndTheTextWhole) {
  using namespace std::string_literals;
  write_file("escape.RAW", report_for_month("JANUARY 1996\x1b[2J"));
  // The `s` suffix keeps the NUL: a plain literal would convert to a string ending at "JAN".
  write_file("nul.RAW", report_for_month("JAN\0UARY 1996"s));
  write_file("seeing.RAW", report_for_month("JANUARY 1996", "\x1b[2J "));
  write_file("month.RAW", report_for_month("MAY 2000"));
  write_file("ref.csv", "2000;05;01;2000.331;  3\x1b[2J0;  2.0;  20;1\n");
  write_file("title.csv", "Sunspot numbers \x1b[2J\n");
  std::string count = report_for_month("JANUARY 1996");
  // Six characters replace six ("    2 "), so the 12 after them stays in its column.
  count.replace(count.find("    2    12"), 6, " \x1b[2J ");  // typed in the spot count
  write_file("count.RAW", count);
  // The doubled backslash stands for the four visible characters \x1b, not for the byte. Text
  // expected after the escape, such as "UARY 1996", shows that the quote was not cut there.
  const struct {
    std::string arguments, shown;
  } cases[] = {
      {"summary escape.RAW", "(\"JANUARY 1996\\x1b[2J\")"},
      {"summary nul.RAW", "(\"JAN\\x00UARY 1996\"); its days are passed over"},
      {"check escape.RAW", "'JANUARY 1996\\x1b[2J'"},
      {"check nul.RAW", "'JAN\\x00UARY 1996'"},
      {"check seeing.RAW", "seeing '\\x1b[2J ' holds a character"},
      {"check count.RAW", "unreadable line: the spot count \\x1b[2J is not a number"},
      {"summary --reference ref.csv month.RAW", "the sunspot number \"3\\x1b[2J0\" is neither"},
      {"summary --reference title.csv month.RAW",
       "(its first line is \"Sunspot numbers \\x1b[2J\")"},
      {"network escape.RAW", "(\"JANUARY 1996\\x1b[2J\")"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    const Outcome outcome = run(c.arguments);
    const std::string said = outcome.out + outcome.err;
    EXPECT_NE(said.find(c.shown), std::string::npos) << said;
    // Without the cast, a byte of 128 or more could be negative where char is signed, and so pass
    // for a control byte: 0xC3 would be -61.
    EXPECT_TRUE(std::none_of(said.begin(), said.end(), [](char byte) {
      return (static_cast<unsigned char>(byte) < 32 && byte != '\n') || byte == 127;
    })) << said;
  }
}

}  // namespace
}  // namespace spotentry
