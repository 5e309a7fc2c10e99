// One run of the program, from the profile to the end of the day entry.
#pragma once

#include "console/console.h"
#include "flow/program_state.h"

namespace spotentry {

// Runs the whole sequence in the current folder and returns the exit status (0). A failure
// that no recovery catches leaves as a FileError, every file closed.
int run_program(Console& console, ProgramState& state);

}  // namespace spotentry
