// The real program started with -C: the run and its files in another folder.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/sample_profile.h"
#include "support/temp_dir.h"

namespace spotentry {
namespace {

const std::string PROFILE = testing::standard_profile("ABCD\r\nJane Observer\r\n\r\n\r\n\r\n\r\n");
const std::string ONE_DAY =
    "jan 1996<Enter><Enter>7<Enter>1<Enter>930<Enter>3<Enter>12<Enter>42<Enter>2<Enter>1<Enter>"
    "8<Enter>4<Enter>faculae near limb<Enter><Esc>";
const std::string CLOCK = " --clock '1996-01-31 21:05:09.50'";

class WorkingFolder : public testing::InTempDir {
 protected:
  struct Outcome {
    int status;
    std::string out;
    std::string err;
  };

  // Runs the program from the test's folder without a terminal.
  Outcome run(const std::string& arguments) {
    const std::string command =
        std::string(SPOTENTRY_BINARY) + " " + arguments + " </dev/null >out.txt 2>err.txt";
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, read_file("out.txt"), read_file("err.txt")};
  }
};

// The profile, the key script and the report are all taken from the folder, whichever form
// and place the option has.
TEST_F(WorkingFolder, TheRunReadsAndWritesItsFilesThere) {
  const std::string absolute = (dir() / "obs").string();
  for (const std::string& arguments : std::vector<std::string>{
           "-C obs --replay day.keys", "--directory obs --replay day.keys",
           "--directory=" + absolute + " --replay day.keys", "--replay day.keys -C obs",
           "-C . -C obs --replay day.keys", "-Cobs --replay day.keys"}) {
    std::filesystem::remove_all("obs");
    std::filesystem::create_directory("obs");
    write_file("obs/SPROFILE.DAT", PROFILE);
    write_file("obs/day.keys", ONE_DAY);
    const Outcome outcome = run(arguments + CLOCK);
    EXPECT_EQ(outcome.status, 0) << arguments << ": " << outcome.err;
    EXPECT_NE(read_file("obs/ABCD9601.RAW").find("faculae near limb\r\n"), std::string::npos)
        << arguments;
    EXPECT_FALSE(std::filesystem::exists("ABCD9601.RAW")) << arguments;
  }
}

// A folder that cannot be used stops the program before anything else, even the terminal
// check, the help or a wrong option after it.
TEST_F(WorkingFolder, AFolderThatCannotBeUsedStopsEverythingWithStatusTwo) {
  write_file("plain", "");
  const struct {
    std::string arguments, err;
  } cases[] = {
      {"-C missing", "spotentry: cannot use the folder missing: No such file or directory\n"},
      {"-C plain --help", "spotentry: cannot use the folder plain: Not a directory\n"},
      {"--directory=missing --bogus",
       "spotentry: cannot use the folder missing: No such file or directory\n"},
      {"--status-pause 0 -C missing",
       "spotentry: cannot use the folder missing: No such file or directory\n"},
      {"-C", "spotentry: -C needs a folder\nTry 'spotentry --help' for more information.\n"},
  };
  for (const auto& c : cases) {
    const Outcome outcome = run(c.arguments);
    EXPECT_EQ(outcome.status, 2) << c.arguments;
    EXPECT_EQ(outcome.err, c.err) << c.arguments;
    EXPECT_EQ(outcome.out, "") << c.arguments;
  }
}

}  // namespace
}  // namespace spotentry
