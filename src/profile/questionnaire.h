// The questionnaire that asks for the whole profile when it cannot be read, and writes it.
#pragma once

#include "console/console.h"
#include "flow/program_state.h"

namespace spotentry {

// Throws FileError when the profile file cannot be created or written.
void run_profile_questionnaire(Console& console, ProgramState& state);

}  // namespace spotentry
