// The observer's profile file, SPROFILE.DAT in the current directory.
#pragma once

#include <string>

#include "common/files.h"
#include "console/console.h"
#include "flow/program_state.h"

namespace spotentry {

inline const std::string PROFILE_FILE_NAME = "SPROFILE.DAT";

// Loads the profile from `file`, which the caller has opened for reading, and closes it.
// Throws FileError when the file ends before its end marker.
void read_profile(Console& console, ProgramState& state, TextFile& file);

}  // namespace spotentry
