// A terminal that goes away while the program holds a message on the status line. The program
// runs in a session of its own, so no SIGHUP tells it: only the terminal itself can.
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>

#include "support/sample_profile.h"
#include "support/temp_dir.h"
#include "support/tmux_session.h"

namespace spotentry::testing {
namespace {

class HangUpInTmux : public InTempDir {
 protected:
  // The process whose parent is `parent`, or -1.
  static pid_t child_of(pid_t parent) {
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
      const std::string name = entry.path().filename();
      if (name.find_first_not_of("0123456789") != std::string::npos) continue;
      const std::string stat = read_file(entry.path() / "stat");
      const auto close = stat.rfind(')');
      if (close == std::string::npos) continue;
      char state = 0;
      int found_parent = 0;
      if (std::sscanf(stat.c_str() + close + 1, " %c %d", &state, &found_parent) == 2 &&
          found_parent == parent) {
        return std::stoi(name);
      }
    }
    return -1;
  }
};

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
    const pid_t program = child_of(std::stoi(read_file("shell.pid")));
    if (program > 0) kill(program, SIGKILL);
  }
  ASSERT_TRUE(ended) << "the program was still in its pause after the hang-up";
  // A failure ended the run: the terminal had gone.
  EXPECT_EQ(read_file("program.status"), "1\n");
}

}  // namespace
}  // namespace spotentry::testing
