// End-to-end runs through a real terminal: tmux panes of a chosen size and TERM.
#include <gtest/gtest.h>

#include "support/tmux_session.h"

namespace spotentry::testing {
namespace {

// The harness itself, on a shell in place of the program, so a fault in it is not mistaken for
// one of the program's.
TEST(TmuxHarness, TypesKeysReadsThePaneAndReportsTheStatus) {
  SPOTENTRY_SKIP_WITHOUT_TMUX();
  TmuxSession session(TmuxOptions().with_term("screen").running("/bin/sh").with_args(
      {"-c",
       "printf 'Your name = '; read answer; "
       "echo \"got:$answer:$TERM\"; stty -echo; exit 3"}));
  ASSERT_TRUE(session.wait_for_text("Your name = ")) << session.capture();
  session.send_text("Jane 'Doe'");
  session.send_keys({"Enter"});
  ASSERT_TRUE(session.wait_for_text("got:Jane 'Doe':screen")) << session.capture();
  EXPECT_EQ(session.wait_for_exit(), 3);
  EXPECT_FALSE(session.stty_before().empty());
  // The shell left echo off, and the harness must see that.
  EXPECT_NE(session.stty_after(), session.stty_before());
}

TEST(TmuxHarness, ResizesThePaneAndSignalsTheProgram) {
  SPOTENTRY_SKIP_WITHOUT_TMUX();
  TmuxSession session(TmuxOptions().running("/bin/sh").with_args({"-c", "stty size; read line"}));
  ASSERT_TRUE(session.wait_for_text("25 80")) << session.capture();
  EXPECT_EQ(session.format("#{pane_width}x#{pane_height}"), "80x25");
  session.resize(80, 24);
  EXPECT_EQ(session.format("#{pane_width}x#{pane_height}"), "80x24");
  ASSERT_TRUE(session.signal_program(SIGTERM));
  EXPECT_EQ(session.wait_for_exit(), 128 + SIGTERM);
}

}  // namespace
}  // namespace spotentry::testing
