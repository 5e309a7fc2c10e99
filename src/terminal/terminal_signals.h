// What the terminal does on signals. Every signal whose default action ends the program, and
// that is neither ignored (as SIGXFSZ is, or SIGHUP under nohup) nor one the terminal notes,
// puts the terminal back from the start-up termios snapshot and precomputed reset bytes, using
// only tcsetattr and write, then ends the program by that signal's default action (so the
// parent sees the true wait status, and a core dump where one is due). The set is worked out
// when the handlers are installed, real-time signals included. SIGWINCH and SIGCONT are only
// noted and wake the key wait through a pipe.
#pragma once

#include <signal.h>
#include <termios.h>

#include <string_view>

namespace spotentry::terminal_signals {

// Whether the default action of the signal ends the process (all but the ones it ignores, the
// stop and continue signals, and SIGKILL, which no handler can take).
bool default_action_ends(int signal_number);

// The signals the terminal would restore on if the handlers were installed now: those whose
// default action ends the process and whose present disposition is not SIG_IGN, less the
// noted ones.
sigset_t ending_signals();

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
