// Random key scripts through the headless program, then `check` over every report it wrote:
// whatever is typed, the program writes no line that its own check finds fault with for its
// date, time, seeing or columns. (Counts that disagree are only warnings while keying: the
// observer may keep them, and check rightly reports them.)
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "support/command_run.h"
#include "support/sample_profile.h"
#include "support/test_seed.h"

namespace spotentry {
namespace {

// What check says about a line the program must never write.
const char* const FORBIDDEN[] = {
    "is not a day of",   "universal time", "seeing '",          "unreadable line",
    "before any header", "header block",   "For the month of:",
};

const char* const MONTHS[] = {"jan", "feb", "mar", "apr", "may", "jun",
                              "jul", "aug", "sep", "oct", "nov", "dec"};
const char* const YEARS[] = {"1900", "1996", "1997", "2000", "2024", "2026"};
const char* const EDITING_KEYS[] = {"<Up>",     "<Down>", "<Left>", "<Right>", "<Home>",
                                    "<End>",    "<BS>",   "<Del>",  "<Ins>",   "<Tab>",
                                    "<C-Left>", "<#130>", "<#27>",  "<#0>",    "<PgUp>"};
const std::string TYPED = "abcXYZ09-+./ {|}~,;:!?";

class RandomKeying : public testing::CommandRun {
 protected:
  std::string pick(const char* const* list, std::size_t size) { return list[random_() % size]; }
  int below(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }

  // One answer: a number, a time, any typed text, nothing, or editing keys; most end with
  // Enter, some with Down, Up or Esc; some keys typed ahead.
  std::string answer() {
    std::string keys;
    switch (below(10)) {
      case 0:
      case 1:
      case 2:
        keys = std::to_string(below(40));
        break;
      case 3:
      case 4:
        keys = std::to_string(below(3100));
        break;
      case 5:
        for (int i = below(6) + 1; i > 0; --i) keys += TYPED[random_() % TYPED.size()];
        break;
      case 6:
        break;
      default:
        for (int i = below(3) + 1; i > 0; --i) {
          keys += pick(EDITING_KEYS, std::size(EDITING_KEYS)) + std::to_string(below(10));
        }
        break;
    }
    const int ending = below(20);
    keys += ending == 0 ? "<Up>" : ending == 1 ? "<Down>" : ending == 2 ? "<Esc>" : "<Enter>";
    return below(8) == 0 ? "<Ahead>" + keys : keys;
  }

  std::mt19937 random_;
};

TEST_F(RandomKeying, NoLineTheProgramWritesBreaksTheRulesCheckHoldsItTo) {
  const unsigned seed = testing::random_seed();
  SCOPED_TRACE("seed " + std::to_string(seed) + ": SPOTENTRY_TEST_SEED=" + std::to_string(seed) +
               " runs it again");
  random_.seed(seed);
  write_file("SPROFILE.DAT", testing::ABCD_PROFILE);
  int day_lines = 0;
  for (int run_number = 0; run_number < 40; ++run_number) {
    std::string script =
        pick(MONTHS, std::size(MONTHS)) + " " + pick(YEARS, std::size(YEARS)) + "<Enter><Enter>";
    for (int i = 0; i < 150; ++i) script += answer();
    write_file("keys.txt", script);
    const Outcome replay = run("--replay keys.txt");
    ASSERT_TRUE(replay.status == 0 || replay.status == 3) << replay.err << "\n" << script;

    for (const auto& entry : std::filesystem::directory_iterator(".")) {
      if (entry.path().extension() != ".RAW") continue;
      const std::string name = entry.path().filename().string();
      const Outcome check = run("check " + name);
      ASSERT_NE(check.status, 2) << check.err;
      std::istringstream lines(check.out);
      for (std::string line; std::getline(lines, line);) {
        for (const char* forbidden : FORBIDDEN) {
          EXPECT_EQ(line.find(forbidden), std::string::npos) << line << "\nkeys: " << script;
        }
      }
      // The summary line: "NAME: N day lines, ...".
      const std::size_t summary = check.out.rfind(name + ": ");
      if (summary != std::string::npos) {
        day_lines += std::atoi(check.out.c_str() + summary + name.size() + 2);
      }
      std::filesystem::remove(entry.path());
    }
  }
  EXPECT_GT(day_lines, 40) << "the runs wrote too few days to tell anything";
}

}  // namespace
}  // namespace spotentry
