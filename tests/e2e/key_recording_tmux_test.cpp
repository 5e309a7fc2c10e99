// A session at a real terminal recorded with --record, then replayed headless from the
// recording: the replay must write the same report, keys typed ahead and thrown away included.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/sample_profile.h"
#include "support/temp_dir.h"
#include "support/tmux_session.h"

namespace spotentry::testing {
namespace {

constexpr const char* CLOCK = "1996-02-01 20:15:30.25";
constexpr int DAY_ROW = 5;

class KeyRecordingInTmux : public InTempDir {};

TEST_F(KeyRecordingInTmux, ReplayOfTheRecordingWritesTheSameReport) {
  SPOTENTRY_SKIP_WITHOUT_TMUX();
  write_file("SPROFILE.DAT",
             standard_profile("JD\r\nJane Observer\r\n1 Sun Street\r\n\r\nUtopia\r\n\r\n"));
  TmuxSession session(TmuxOptions().in_folder(dir()).with_args(
      {"--record", "session.keys", "--clock", CLOCK, "--status-pause", "1500"}));

  ASSERT_TRUE(session.answer_at(2, 18, "jan 1996"));
  ASSERT_TRUE(session.wait_for_text("Output file = JD9601.RAW")) << session.capture();
  ASSERT_TRUE(session.answer_at(0, 15, ""));
  // A refused day holds its message on the status line; the keys typed meanwhile are waiting
  // when the day is asked again, so they are thrown away.
  ASSERT_TRUE(session.answer_at(DAY_ROW, 3, "32"));
  ASSERT_TRUE(session.wait_for_text("Invalid date!")) << session.capture();
  session.send_text("99");
  // The cursor stands in the day field during the message too: the day is typed once the
  // program asks for it again and waits.
  ASSERT_TRUE(session.wait_until_idle()) << session.capture();
  ASSERT_TRUE(session.answer_at(DAY_ROW, 3, "7"));
  const char* fields[] = {"1", "930", "3", "12", "42", "2", "1", "8", "4"};
  for (int slot = 2; slot <= 10; ++slot) {
    ASSERT_TRUE(session.answer_at(DAY_ROW, 7 * slot - 6, fields[slot - 2]));
  }
  ASSERT_TRUE(session.answer_at(DAY_ROW + 1, 1, "faculae near limb"));
  ASSERT_TRUE(session.answer_at(DAY_ROW + 1, 3, "", "Escape"));
  ASSERT_EQ(session.wait_for_exit(), 0) << session.capture();

  const std::string recorded = read_file("session.keys");
  EXPECT_NE(recorded.find("32<Enter>\n<Ahead>9<Ahead>97<Enter>\n"), std::string::npos) << recorded;
  const std::string report = read_file("JD9601.RAW");
  ASSERT_NE(report.find("faculae near limb"), std::string::npos) << report;

  std::filesystem::rename("JD9601.RAW", "at-the-terminal.RAW");
  const std::string replay = std::string(SPOTENTRY_BINARY) + " --replay session.keys --clock '" +
                             CLOCK + "' </dev/null >replay.out 2>&1";
  const int status = std::system(replay.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << read_file("replay.out");
  EXPECT_EQ(read_file("JD9601.RAW"), report);
}

}  // namespace
}  // namespace spotentry::testing
