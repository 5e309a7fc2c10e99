#include "terminal/terminal_signals.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <cstring>

namespace spotentry::terminal_signals {
namespace {

// Sets a signal's disposition for the length of a test and puts the old one back.
class Disposition {
 public:
  Disposition(int signal_number, void (*handler)(int)) : signal_(signal_number) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(signal_, &action, &old_);
  }
  ~Disposition() { sigaction(signal_, &old_, nullptr); }
  Disposition(const Disposition&) = delete;
  Disposition& operator=(const Disposition&) = delete;

 private:
  int signal_;
  struct sigaction old_ {};
};

TEST(EndingSignals, HoldEverySignalThatEndsTheProcessByDefaultAndNoOther) {
  const Disposition defaults[] = {{SIGTERM, SIG_DFL},     {SIGPROF, SIG_DFL}, {SIGSTKFLT, SIG_DFL},
                                  {SIGIO, SIG_DFL},       {SIGPIPE, SIG_DFL}, {SIGRTMIN, SIG_DFL},
                                  {SIGRTMAX, SIG_DFL},    {SIGSEGV, SIG_DFL}, {SIGCHLD, SIG_DFL},
                                  {SIGRTMIN + 5, SIG_DFL}};
  const sigset_t set = ending_signals();
  struct Case {
    int signal_number;
    bool restores;
  };
  const Case cases[] = {
      {SIGTERM, true},
      {SIGHUP, true},
      {SIGPROF, true},
      {SIGSTKFLT, true},
      {SIGIO, true},
      {SIGPIPE, true},
      {SIGRTMIN, true},
      {SIGRTMIN + 5, true},
      {SIGRTMAX, true},
      {SIGSEGV, true},
      {SIGABRT, true},
      {SIGXCPU, true},
      // Their default action ignores, stops or continues the process; SIGKILL cannot be taken.
      {SIGCHLD, false},
      {SIGURG, false},
      {SIGWINCH, false},
      {SIGCONT, false},
      {SIGTSTP, false},
      {SIGTTIN, false},
      {SIGTTOU, false},
      {SIGSTOP, false},
      {SIGKILL, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(strsignal(c.signal_number));
    EXPECT_EQ(sigismember(&set, c.signal_number) == 1, c.restores);
    EXPECT_EQ(default_action_ends(c.signal_number), c.restores);
  }
}

// An ignored signal stays ignored: SIGXFSZ, so that a write past the size limit fails plainly,
// and SIGHUP under nohup.
TEST(EndingSignals, LeaveOutTheIgnoredOnes) {
  const Disposition ignored_hang_up(SIGHUP, SIG_IGN);
  const Disposition ignored_size(SIGXFSZ, SIG_IGN);
  const Disposition defaulted_user(SIGUSR1, SIG_DFL);
  const sigset_t set = ending_signals();
  EXPECT_EQ(sigismember(&set, SIGHUP), 0);
  EXPECT_EQ(sigismember(&set, SIGXFSZ), 0);
  EXPECT_EQ(sigismember(&set, SIGUSR1), 1);
}

// A signal the C library keeps for itself, or one past the last, is no ending signal.
TEST(EndingSignals, NumbersOutsideTheSignalsEndNothing) {
  EXPECT_FALSE(default_action_ends(0));
  EXPECT_FALSE(default_action_ends(SIGRTMAX + 1));
}

}  // namespace
}  // namespace spotentry::terminal_signals
