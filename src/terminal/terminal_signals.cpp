#include "terminal/terminal_signals.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/files.h"
#include "common/replace_file.h"

namespace spotentry::terminal_signals {
namespace {

constexpr int ENDING_SIGNALS[] = {SIGTERM, SIGHUP,    SIGINT,  SIGQUIT, SIGUSR1, SIGUSR2,
                                  SIGALRM, SIGVTALRM, SIGXCPU, SIGPWR,  SIGSEGV, SIGABRT,
                                  SIGBUS,  SIGFPE,    SIGILL,  SIGSYS,  SIGTRAP};
// The ones a fault of the program raises; they cannot wait while the terminal is put back.
constexpr int FAULT_SIGNALS[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGSYS, SIGTRAP};
constexpr int NOTED_SIGNALS[] = {SIGWINCH, SIGCONT};
constexpr int HANDLED = sizeof ENDING_SIGNALS / sizeof(int) + sizeof NOTED_SIGNALS / sizeof(int);

// Everything the handlers touch is set up before they are installed.
volatile sig_atomic_t armed = 0;
termios saved_termios;
int saved_tty_fd = -1;
int wake_write_fd = -1;
char reset_bytes[256];
volatile sig_atomic_t reset_length = 0;
volatile sig_atomic_t resized = 0;
volatile sig_atomic_t continued = 0;
struct sigaction previous[HANDLED];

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

sigset_t ending_set() {
  sigset_t set;
  sigemptyset(&set);
  for (int s : ENDING_SIGNALS) sigaddset(&set, s);
  // Synchronous faults cannot wait; blocking them would only make the kernel kill at once.
  for (int s : FAULT_SIGNALS) sigdelset(&set, s);
  return set;
}

}  // namespace

void install(const termios& snapshot, int tty_fd, int wake_fd) {
  saved_termios = snapshot;
  saved_tty_fd = tty_fd;
  wake_write_fd = wake_fd;
  resized = 0;
  continued = 0;
  armed = 1;
  int slot = 0;
  for (int s : ENDING_SIGNALS) {
    struct sigaction action {};
    action.sa_handler = on_ending_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    sigaction(s, &action, &previous[slot++]);
  }
  for (int s : NOTED_SIGNALS) {
    struct sigaction action {};
    action.sa_handler = on_noted_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(s, &action, &previous[slot++]);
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
  int slot = 0;
  for (int s : ENDING_SIGNALS) sigaction(s, &previous[slot++], nullptr);
  for (int s : NOTED_SIGNALS) sigaction(s, &previous[slot++], nullptr);
  wake_write_fd = -1;
}

void block_ending_signals() {
  sigset_t set = ending_set();
  sigprocmask(SIG_BLOCK, &set, nullptr);
}

void unblock_ending_signals() {
  sigset_t set = ending_set();
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

}  // namespace spotentry::terminal_signals
