// The program's exit statuses, for the interactive run and every command. A status means the
// same in each: 1 something could not be done (or, for check, a problem was found), 2 the
// command line or a file it names cannot be used, 3 a key script ran out.
#pragma once

namespace spotentry {

inline constexpr int EXIT_DONE = 0;
// The work could not be done: no terminal, an output that cannot be written, no month found.
inline constexpr int EXIT_FAILED = 1;
// `spotentry check` found a problem in a report.
inline constexpr int EXIT_PROBLEMS = 1;
// A wrong command line, a folder that cannot be entered, a key script that cannot be used.
inline constexpr int EXIT_USAGE = 2;
// A report or reference file that cannot be read.
inline constexpr int EXIT_UNREADABLE = 2;
// A replay's key script ran out while the run waited for a key.
inline constexpr int EXIT_SCRIPT_RAN_OUT = 3;

}  // namespace spotentry
