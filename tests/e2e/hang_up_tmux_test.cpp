// A terminal that goes away while the program holds a message on the status line. The program
// runs in a session of its own, so no SIGHUP tells it: only the terminal itself can.
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "support/sample_profile.h"
#include "support/temp_dir.h"
#include "support/tmux_session.h"

namespace spotentry::testing {
namespace {

class HangUpInTmux : public InTempDir {};

TEST_F(HangUpInTmux, EndsTheStatusPauseAtOnce) {
  SPOTENTRY_SKIP_WITHOUT_TMUX();
  write_file("SPROFILE.DAT", ABCD_PROFILE);
  // The shell around the program outlives the hang-up and notes how the program ended.
  TmuxSession session(TmuxOptions().in_folder(dir()).running("/bin/sh").with_args(
      {"-c",
       "trap '' HUP; echo $$ > shell.pid; setsid \"$0\" --status-pause 60000; "
       "echo $? > status.tmp; mv status.tmp program.status",
       SPOTENTRY_BINARY}));
  ASSERT_TRUE(session.wait_for_text("Month and year = ")) << session.capture();
  session.send_text("jan 1996");
  session.send_keys({"Enter"});
  ASSERT_TRUE(session.wait_for_text("Output file = ABCD9601.RAW")) << session.capture();
  session.send_keys({"Enter"});
  ASSERT_TRUE(session.wait_for_text("|Day|")) << session.capture();
  ASSERT_TRUE(session.wait_for_cursor(0, 3)) << session.capture();
  session.send_text("40");
  session.send_keys({"Enter"});
  ASSERT_TRUE(session.wait_for_text("Invalid date!")) << session.capture();

  session.tmux({"kill-pane", "-t", "main"});
  // The pause has most of its minute still to run when the program has ended.
  const bool ended =
      TmuxSession::wait_until([] { return std::filesystem::exists("program.status"); });
  if (!ended) {
    for (const pid_t program : TmuxSession::children_of(std::stoi(read_file("shell.pid")))) {
      kill(program, SIGKILL);
    }
  }
  ASSERT_TRUE(ended) << "the program was still in its pause after the hang-up";
  // A failure ended the run: the terminal had gone.
  EXPECT_EQ(read_file("program.status"), "1\n");
}

}  // namespace
}  // namespace spotentry::testing
