// What the terminal does on signals: the ones that end the program (SIGTERM, SIGHUP, SIGINT,
// SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGXCPU, SIGPWR) and the fatal ones (SIGSEGV,
// SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGSYS, SIGTRAP) put the terminal back from the start-up
// termios snapshot and precomputed reset bytes, using only tcsetattr and write, then end the
// program by the signal's default action. SIGWINCH and SIGCONT are only noted and wake the key
// wait through a pipe.
#pragma once

#include <termios.h>

#include <string_view>

namespace spotentry::terminal_signals {

// Installs the handlers and remembers the dispositions they replace. `wake_fd` is the write end
// of a non-blocking pipe, written to on SIGWINCH and SIGCONT.
void install(const termios& snapshot, int tty_fd, int wake_fd);

// The bytes written to the terminal before the termios snapshot is put back (at most 255).
void set_reset_bytes(std::string_view bytes);

// Whether a window-size change, or a continue after a stop, has come since the last call.
bool take_resize();
bool take_continue();

// Stops the emergency restore (the terminal has been put back the normal way), puts the old
// dispositions back. Signals that come meanwhile wait until it is done.
void uninstall();

// Blocks, and unblocks, the signals that restore the terminal, around the normal restore.
void block_ending_signals();
void unblock_ending_signals();

}  // namespace spotentry::terminal_signals
