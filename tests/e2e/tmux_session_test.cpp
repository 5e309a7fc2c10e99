// The tmux server a test starts outlives the call that started it, and the program in its pane
// runs as long as the test wants: neither may hold what the test has open. A lock held by the
// shell around the tests would otherwise stay held until the server ends.
#include "support/tmux_session.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "support/temp_dir.h"

namespace spotentry::testing {
namespace {

class TmuxSessionTest : public InTempDir {};

TEST_F(TmuxSessionTest, HoldsNoneOfTheTestsOpenFiles) {
  SPOTENTRY_SKIP_WITHOUT_TMUX();
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);  // not closed on exec, as a descriptor handed to the tests is not
  TmuxSession session(TmuxOptions().in_folder(dir()).running("/bin/sh").with_args(
      {"-c", "echo started; exec sleep 60"}));
  ASSERT_TRUE(session.wait_for_text("started")) << session.capture();
  close(ends[1]);
  // With the test's own write end closed, the read end is at its end unless another process
  // still holds a copy of the write end.
  ASSERT_EQ(fcntl(ends[0], F_SETFL, O_NONBLOCK), 0);
  char byte = 0;
  EXPECT_EQ(read(ends[0], &byte, 1), 0) << "the tmux server or its pane holds the test's pipe";
  close(ends[0]);
}

}  // namespace
}  // namespace spotentry::testing
