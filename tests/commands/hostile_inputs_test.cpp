// A bounded sample of hostile and mutated report and reference files, run through every command
// as the real program (under ASan and UBSan in the sanitizer build): each command ends by
// itself with one of its statuses, and what it says on standard error holds no control byte a
// file put there.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "support/command_run.h"
#include "support/report_lines.h"

namespace spotentry {
namespace {

const std::string REPORT =
    "********* TELVOR 03-01-1996   21:05:09\r\nSolar data from: JD  \r\nJane Observer\r\n"
    "1 Sun Street\r\n\r\nUtopia\r\njane@example.org\r\nFor the month of: MARCH 1996\r\n" +
    testing::REPORT_HEADINGS +
    "   1   G      0930     3    12    42     2     1     8     4 | JD   | faculae\r\n"
    "   2   E      1015     1     4    14     1     0     4     0 | JD   | \r\n"
    "   3   F      1100     0     0     0     0     0     0     0 | JD   | spotless\r\n"
    "   4    ---   1200     5    20    70     -     -     -     - | JD   | \r\n";
const std::string REFERENCE =
    "1996;03;01;1996.163;  30;  2.0;  20;1\n1996;03;02;1996.166;  12;  1.1;  18;1\n"
    "1996;03;03;1996.169;   0;  0.0;  21;1\n1996;03;04;1996.172;  -1; -1.0;   0;1\n";

// One of a few kinds of damage, chosen and placed by the generator.
std::string mutated(const std::string& seed, std::mt19937& random) {
  static const std::string HOSTILE[] = {"\x1b[2J",
                                        std::string(1, '\0'),
                                        "\r",
                                        "\n",
                                        "\x1a",
                                        "\xff\xfe",
                                        "99999999999999999999",
                                        "-32769",
                                        ";",
                                        "|",
                                        std::string(5000, '7'),
                                        "\xef\xbb\xbf",
                                        "For the month of: "};
  std::string text = seed;
  const int changes = 1 + static_cast<int>(random() % 6);
  for (int i = 0; i < changes; ++i) {
    const std::size_t at = text.empty() ? 0 : random() % text.size();
    switch (random() % 5) {
      case 0:  // a byte changed
        if (!text.empty()) text[at] = static_cast<char>(random() % 256);
        break;
      case 1:  // hostile text put in
        text.insert(at, HOSTILE[random() % std::size(HOSTILE)]);
        break;
      case 2:  // cut off
        text.resize(at);
        break;
      case 3:  // a piece repeated
        text.insert(at, text.substr(at, random() % 200));
        break;
      default:  // line ends made CR alone
        for (std::size_t p = text.find("\r\n"); p != std::string::npos; p = text.find("\r\n", p))
          text.erase(p + 1, 1);
        break;
    }
  }
  return text;
}

class HostileInputs : public testing::CommandRun {};

TEST_F(HostileInputs, EveryCommandEndsByItselfAndSaysNoControlByte) {
  constexpr int FILES = 120;
  constexpr int REFERENCES = 12;
  std::mt19937 random(20261225);
  std::string reports;
  for (int i = 0; i < FILES; ++i) {
    const std::string name = "r" + std::to_string(i) + ".RAW";
    write_file(name, mutated(REPORT, random));
    reports += " " + name;
  }
  std::vector<std::string> commands = {
      "check" + reports,          "check --quiet" + reports,
      "export --csv" + reports,   "export --json" + reports,
      "summary" + reports,        "summary --json --no-chart" + reports,
      "network --json" + reports, "network --svg net.svg --csv net.csv" + reports,
  };
  for (int i = 0; i < REFERENCES; ++i) {
    const std::string name = "sn" + std::to_string(i) + ".csv";
    write_file(name, mutated(REFERENCE, random));
    write_file("month" + std::to_string(i) + ".RAW", i % 2 ? mutated(REPORT, random) : REPORT);
    const std::string month = " month" + std::to_string(i) + ".RAW";
    commands.push_back("summary --svg pic.svg --reference " + name + month);
    commands.push_back("network --reference " + name + month + month);
  }
  for (const std::string& command : commands) {
    SCOPED_TRACE(command.substr(0, 60));
    const Outcome outcome = run(command);
    EXPECT_GE(outcome.status, 0);  // not ended by a signal
    EXPECT_LE(outcome.status, 2) << outcome.err.substr(0, 2000);
    for (const char byte : outcome.err) {
      const auto code = static_cast<unsigned char>(byte);
      ASSERT_FALSE((code < 32 && byte != '\n') || code == 127)
          << "byte " << int{code} << " in: " << outcome.err.substr(0, 2000);
    }
  }
}

}  // namespace
}  // namespace spotentry
