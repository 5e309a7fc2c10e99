// The real program on key scripts it cannot use whole: folders, bad names found late, endless
// input.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

#include "support/sample_profile.h"
#include "support/temp_dir.h"

namespace spotentry {
namespace {

using testing::ABCD_ONE_DAY_KEYS;

class Replay : public testing::InTempDir {
 protected:
  struct Outcome {
    int status;  // exit status, or 128 + signal
    std::string err;
  };

  // Runs a shell command line in which $P stands for the program.
  Outcome run(const std::string& command) {
    const std::string line =
        "P=" + std::string(SPOTENTRY_BINARY) + "; " + command + " >out.txt 2>err.txt";
    const int raw = std::system(line.c_str());
    int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return {status, read_file("err.txt")};
  }

  void SetUp() override {
    InTempDir::SetUp();
    write_file("SPROFILE.DAT", testing::ABCD_PROFILE);
  }
};

// A script that cannot be read is named with the reason.
TEST_F(Replay, AnUnreadableKeyScriptIsNamedWithTheReason) {
  std::filesystem::create_directory("keys");
  const std::pair<const char*, const char*> cases[] = {
      {"keys", "spotentry: cannot read the key script keys: it is a folder\n"},
      {"missing", "spotentry: cannot read the key script missing: No such file or directory\n"},
  };
  for (const auto& [name, message] : cases) {
    const Outcome outcome = run(std::string("$P --replay ") + name + " </dev/null");
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.err, message);
  }
}

// A file is checked whole before the run: a bad name after a day stops it before the day.
TEST_F(Replay, ABadNameLateInAFileStopsTheRunBeforeItStarts) {
  write_file("day.keys", ABCD_ONE_DAY_KEYS + "<Nonsense>");
  const Outcome outcome = run("$P --replay day.keys </dev/null");
  EXPECT_EQ(outcome.status, 2);
  EXPECT_EQ(outcome.err, "spotentry: unknown key name <Nonsense> in the key script\n");
  EXPECT_FALSE(std::filesystem::exists("ABCD9601.RAW"));
}

// A pipe cannot be checked ahead: the day before the bad name is written, then the run ends.
TEST_F(Replay, ABadNameLateInAPipeEndsTheRunWhenReached) {
  write_file("day.keys", ABCD_ONE_DAY_KEYS + "<Nonsense>");
  const Outcome outcome = run("cat day.keys | $P --replay /dev/stdin");
  EXPECT_EQ(outcome.status, 2);
  EXPECT_EQ(outcome.err, "spotentry: unknown key name <Nonsense> in the key script\n");
  EXPECT_NE(read_file("ABCD9601.RAW").find("faculae near limb\r\n"), std::string::npos);
}

// An endless script is taken key by key: under a small address-space limit the replay keeps
// running on zero bytes until it is killed, where reading it whole runs out of memory.
TEST_F(Replay, AnEndlessScriptRunsInBoundedMemory) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer needs more address space than the limit allows";
#endif
  const Outcome outcome = run("ulimit -v 262144; timeout -s KILL 1 $P --replay /dev/zero");
  EXPECT_EQ(outcome.status, 128 + SIGKILL) << outcome.err;  // killed by the timeout
}

}  // namespace
}  // namespace spotentry
