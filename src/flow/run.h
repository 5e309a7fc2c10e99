// One run of the program, from the profile to the end of the day entry.
#pragma once

#include <string>
#include <string_view>

#include "console/console.h"
#include "flow/program_state.h"

namespace spotentry {

// Shown above the name prompt, which then starts empty, when the profile's identifier cannot
// name a report.
inline constexpr std::string_view NO_PROPOSED_NAME =
    "The profile's I.D. is not letters and digits: no report name is proposed.";

// Shown after the report's name when another run has that report open; the name is then asked
// again.
inline constexpr std::string_view OPEN_IN_ANOTHER_RUN =
    " is open in another run: type another name, or Esc to stop.";

// Runs the whole sequence in the current folder and returns the exit status (0). A failure
// that no recovery catches leaves as a FileError, every file closed.
int run_program(Console& console, ProgramState& state);

// What the run did, for the line the interactive run ends with: "3 days written to
// NUSE2611.RAW", "1 day written to ...", "no days written to ..." (the report was opened,
// perhaps made with its header), or "nothing written".
std::string end_of_run_line(const ProgramState& state);

}  // namespace spotentry
