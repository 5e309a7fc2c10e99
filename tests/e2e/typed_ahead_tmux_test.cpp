// Keys typed while the program cannot take them, in a real terminal: after a refusal they are
// dropped, a lone Esc among them included; through a warning they go on to the next fields.
// The program is stopped while the keys are typed, so they are certain to be waiting when it
// goes on.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "support/sample_profile.h"
#include "support/temp_dir.h"
#include "support/tmux_session.h"

namespace spotentry::testing {
namespace {

using namespace std::chrono_literals;

// Run plainly, and with the keys recorded: the recording hands the dropping on to the terminal.
class TypedAheadInTmux : public InTempDir, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    InTempDir::SetUp();
    write_file("SPROFILE.DAT", ABCD_PROFILE);
  }

  bool recorded() const { return GetParam(); }

  TmuxOptions options() const {
    std::vector<std::string> args{"--status-pause", "2000"};
    if (recorded()) args.insert(args.end(), {"--record", "session.keys"});
    return TmuxOptions().in_folder(dir()).with_args(args);
  }

  // Up to the first day field of a new report.
  static void open_the_month(TmuxSession& session) {
    ASSERT_TRUE(session.wait_for_text("Month and year = ")) << session.capture();
    session.send_text("jan 1996");
    session.send_keys({"Enter"});
    ASSERT_TRUE(session.wait_for_text("Output file = ABCD9601.RAW")) << session.capture();
    ASSERT_TRUE(session.wait_for_cursor(0, 15)) << session.capture();
    session.send_keys({"Enter"});
  }

  // While the status line shows `message`, stops the program, types the keys (by default a
  // digit and a lone Esc), lets it go on and waits until it has settled in its next field (or
  // has ended).
  static void type_during_the_pause(TmuxSession& session, const std::string& message,
                                    const std::vector<std::string>& keys = {"9", "Escape"}) {
    ASSERT_TRUE(session.wait_for_text(message)) << session.capture();
    const pid_t pid = session.program_pid();
    ASSERT_GT(pid, 0);
    ASSERT_EQ(kill(pid, SIGSTOP), 0);
    TmuxSession::wait_until([pid] { return TmuxSession::process_state(pid) == 'T'; }, 5s);
    ASSERT_EQ(TmuxSession::process_state(pid), 'T');
    for (const std::string& key : keys) {
      if (key.size() == 1) {
        session.send_text(key);
      } else {
        session.send_keys({key});
      }
    }
    // Time for the terminal to pass the bytes on; keys that came later would end the field and
    // fail the test, never pass it.
    std::this_thread::sleep_for(300ms);
    ASSERT_EQ(kill(pid, SIGCONT), 0);
    session.wait_until_idle();
  }
};

// Esc typed during "Invalid date!" was taken by the day field asked again and ended the run.
TEST_P(TypedAheadInTmux, AnEscTypedDuringTheInvalidDatePauseIsDropped) {
  SPOTENTRY_SKIP_WITHOUT_TMUX();
  TmuxSession session(options());
  ASSERT_NO_FATAL_FAILURE(open_the_month(session));
  ASSERT_TRUE(session.answer_at(5, 3, "40"));
  ASSERT_NO_FATAL_FAILURE(type_during_the_pause(session, "Invalid date!"));

  ASSERT_FALSE(session.exited()) << session.capture();
  EXPECT_TRUE(session.wait_for_cursor(5, 3)) << session.capture();
  EXPECT_EQ(session.row(5).find_first_of("0123456789"), std::string::npos) << session.capture();
  // The field takes the keys typed from now on.
  session.send_keys({"Escape"});
  EXPECT_EQ(session.wait_for_exit(), 0) << session.capture();
  EXPECT_EQ(session.stty_after(), session.stty_before());
  // The dropped keys are in the recording as typed ahead, so a replay drops them too.
  if (recorded()) {
    const std::string keys = read_file("session.keys");
    EXPECT_NE(keys.find("40<Enter>\n<Ahead>9<Ahead><Esc><Esc>"), std::string::npos) << keys;
    const std::string replay =
        std::string(SPOTENTRY_BINARY) + " --replay session.keys </dev/null >/dev/null 2>&1";
    const int status = std::system(replay.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
}

// Keys typed on through "Group count error!" were lost, and the values after them landed one
// field too early.
TEST_P(TypedAheadInTmux, KeysTypedDuringTheGroupCountPauseGoToTheNextFields) {
  SPOTENTRY_SKIP_WITHOUT_TMUX();
  TmuxSession session(options());
  ASSERT_NO_FATAL_FAILURE(open_the_month(session));
  // Day, seeing, time, then g 3, s 12, w 42, ng 2 and sg 2: the groups do not add up.
  const std::pair<int, const char*> answers[] = {{3, "7"},   {8, "1"},   {15, "930"}, {22, "3"},
                                                 {29, "12"}, {36, "42"}, {43, "2"},   {50, "2"}};
  for (const auto& [column, text] : answers) {
    ASSERT_TRUE(session.answer_at(5, column, text));
  }
  ASSERT_NO_FATAL_FAILURE(
      type_during_the_pause(session, "Group count error!", {"8", "Enter", "4", "Enter"}));

  ASSERT_FALSE(session.exited()) << session.capture();
  // The northern and southern spots took 8 and 4; the remark waits on the row below.
  EXPECT_TRUE(session.wait_for_cursor(6, 1)) << session.capture();
  EXPECT_EQ(session.row(5).substr(56, 9), "8      4 ") << session.capture();
}

INSTANTIATE_TEST_SUITE_P(Runs, TypedAheadInTmux, ::testing::Bool(), [](const auto& info) {
  return std::string(info.param ? "Recorded" : "Plain");
});

}  // namespace
}  // namespace spotentry::testing
