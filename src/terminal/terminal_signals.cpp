#include "terminal/terminal_signals.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/files.h"
#include "common/replace_file.h"

namespace spotentry::terminal_signals {
namespace {

// The signals whose default action does not end the process: ignored, stop, continue, and
// SIGKILL (SIGSTOP stops), which cannot be caught.
constexpr int NOT_ENDING_SIGNALS[] = {SIGCHLD, SIGURG,  SIGWINCH, SIGCONT, SIGSTOP,
                                      SIGTSTP, SIGTTIN, SIGTTOU,  SIGKILL};
// The ones a fault of the program raises; they cannot wait while the terminal is put back.
constexpr int FAULT_SIGNALS[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGSYS, SIGTRAP};
constexpr int NOTED_SIGNALS[] = {SIGWINCH, SIGCONT};

// Everything the handlers touch is set up before they are installed.
volatile sig_atomic_t armed = 0;
termios saved_termios;
int saved_tty_fd = -1;
int wake_write_fd = -1;
char reset_bytes[256];
volatile sig_atomic_t reset_length = 0;
volatile sig_atomic_t resized = 0;
volatile sig_atomic_t continued = 0;
sigset_t installed_ending;  // the signals the ending handler was installed for
sigset_t blocked;           // the signals block_ending_signals() blocked
struct sigaction previous[NSIG];

void on_ending_signal(int signal_number) {
  const int saved_errno = errno;
  remove_temporary_files_on_signal();  // a file half written goes with the program
  if (armed) {
    armed = 0;
    write_all(saved_tty_fd, {reset_bytes, static_cast<size_t>(reset_length)});
    tcsetattr(saved_tty_fd, TCSANOW, &saved_termios);
  }
  // SA_RESETHAND has put the default action back; the signal is blocked while this handler
  // runs, so it ends the program as soon as the handler returns.
  signal(signal_number, SIG_DFL);
  raise(signal_number);
  errno = saved_errno;
}

void on_noted_signal(int signal_number) {
  const int saved_errno = errno;
  if (signal_number == SIGWINCH) resized = 1;
  if (signal_number == SIGCONT) continued = 1;
  if (wake_write_fd >= 0) {
    const char byte = 'w';
    [[maybe_unused]] ssize_t ignored = write(wake_write_fd, &byte, 1);
  }
  errno = saved_errno;
}

bool is_noted(int signal_number) {
  for (int s : NOTED_SIGNALS) {
    if (s == signal_number) return true;
  }
  return false;
}

// The ending signals that may be blocked: synchronous faults cannot wait; blocking them would
// only make the kernel kill at once.
sigset_t blockable_ending_set() {
  sigset_t set = installed_ending;
  for (int s : FAULT_SIGNALS) sigdelset(&set, s);
  return set;
}

}  // namespace

bool default_action_ends(int signal_number) {
  if (signal_number < 1 || signal_number > SIGRTMAX) return false;
  for (int s : NOT_ENDING_SIGNALS) {
    if (s == signal_number) return false;
  }
  return true;
}

sigset_t ending_signals() {
  sigset_t set;
  sigemptyset(&set);
  for (int s = 1; s <= SIGRTMAX && s < NSIG; ++s) {
    if (!default_action_ends(s) || is_noted(s)) continue;
    struct sigaction present {};
    // The C library keeps a few signals below SIGRTMIN for itself and refuses them here.
    if (sigaction(s, nullptr, &present) != 0) continue;
    if (present.sa_handler == SIG_IGN) continue;
    sigaddset(&set, s);
  }
  return set;
}

void install(const termios& snapshot, int tty_fd, int wake_fd) {
  saved_termios = snapshot;
  saved_tty_fd = tty_fd;
  wake_write_fd = wake_fd;
  resized = 0;
  continued = 0;
  installed_ending = ending_signals();
  armed = 1;
  for (int s = 1; s < NSIG; ++s) {
    if (!sigismember(&installed_ending, s)) continue;
    struct sigaction action {};
    action.sa_handler = on_ending_signal;
    // A second ending signal waits while the first one puts the terminal back.
    action.sa_mask = blockable_ending_set();
    action.sa_flags = SA_RESETHAND;
    sigaction(s, &action, &previous[s]);
  }
  for (int s : NOTED_SIGNALS) {
    struct sigaction action {};
    action.sa_handler = on_noted_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(s, &action, &previous[s]);
  }
}

void set_reset_bytes(std::string_view bytes) {
  reset_length = 0;  // a signal meanwhile writes nothing rather than half of the bytes
  const size_t length = bytes.size() < sizeof reset_bytes ? bytes.size() : sizeof reset_bytes - 1;
  std::memcpy(reset_bytes, bytes.data(), length);
  reset_length = static_cast<sig_atomic_t>(length);
}

bool take_resize() {
  if (!resized) return false;
  resized = 0;
  return true;
}

bool take_continue() {
  if (!continued) return false;
  continued = 0;
  return true;
}

void uninstall() {
  armed = 0;
  for (int s = 1; s < NSIG; ++s) {
    if (sigismember(&installed_ending, s)) sigaction(s, &previous[s], nullptr);
  }
  for (int s : NOTED_SIGNALS) sigaction(s, &previous[s], nullptr);
  sigemptyset(&installed_ending);
  wake_write_fd = -1;
}

void block_ending_signals() {
  blocked = blockable_ending_set();
  sigprocmask(SIG_BLOCK, &blocked, nullptr);
}

void unblock_ending_signals() {
  // The set blocked last, as uninstall() may have come in between.
  sigprocmask(SIG_UNBLOCK, &blocked, nullptr);
  sigemptyset(&blocked);
}

}  // namespace spotentry::terminal_signals
