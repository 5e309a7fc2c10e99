// A profile file is read only up to its size bound, however much follows: the part before the
// bound loads, and the screen says the rest was passed over.
#include <gtest/gtest.h>

#include <string>

#include "flow/program_state.h"
#include "profile/profile_file.h"
#include "support/temp_dir.h"
#include "support/test_console.h"

namespace spotentry {
namespace {

const std::string HEAD = "AB\r\nJane Observer\r\n\r\n\r\n\r\n\r\n//END\r\nDAY\r\nUT\r\nG\r\n";
constexpr const char* TOO_LONG = "User profile too long: only its first 64 KB are read!";

class ProfileBounds : public testing::InTempDir {};

TEST_F(ProfileBounds, AHugeProfileIsReadOnlyUpToTheBound) {
  std::string junk_lines;
  while (junk_lines.size() < 3'000'000) junk_lines += "BOGUS\r\n";
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"unknown keywords", HEAD + junk_lines},
      {"one endless line", HEAD + std::string(3'000'000, 'x')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    write_file(PROFILE_FILE_NAME, c.bytes);
    testing::TestConsole test("");
    ProgramState state;
    set_start_up_values(state);
    TextFile file = TextFile::open_for_reading(PROFILE_FILE_NAME);
    read_profile(test.console, state, file);
    EXPECT_EQ(state.profile.observer_name, "Jane Observer");
    EXPECT_EQ(state.profile.field_order.NFIELDS, 3);
    // One message for each unknown keyword within the bound, then the one that says why the
    // reading stopped.
    EXPECT_LT(test.screen.bell_count(), 64u * 1024 / 7 + 2);
    bool told = false;
    for (int row = 1; row <= Screen::ROWS; ++row) {
      told = told || test.screen.row_text(row).find(TOO_LONG) != std::string::npos;
    }
    EXPECT_TRUE(told);
  }
}

TEST_F(ProfileBounds, AProfileJustWithinTheBoundSaysNothing) {
  std::string padded = HEAD;
  while (padded.size() < 64 * 1024) padded += "\r\n";  // empty lines are passed over
  write_file(PROFILE_FILE_NAME, padded);
  testing::TestConsole test("");
  ProgramState state;
  set_start_up_values(state);
  TextFile file = TextFile::open_for_reading(PROFILE_FILE_NAME);
  read_profile(test.console, state, file);
  EXPECT_EQ(state.profile.field_order.NFIELDS, 3);
  EXPECT_EQ(test.screen.bell_count(), 0u);
}

}  // namespace
}  // namespace spotentry
