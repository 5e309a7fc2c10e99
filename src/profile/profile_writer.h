// Writes the profile file in the three steps the questionnaire takes while it asks its questions.
//
// The new profile is written into a temporary file beside SPROFILE.DAT and only renamed over it
// once it is complete, so a run that is interrupted part-way leaves the old profile (or none),
// never one with parts missing.
#pragma once

#include <string>

#include "common/files.h"
#include "flow/program_state.h"

namespace spotentry {

inline const std::string PROFILE_TEMPORARY_NAME = "SPROFILE.DAT.new";

// Create step: creates (or empties) the temporary file and returns it open for writing. Throws
// FileError when it cannot be created; this happens before any question is asked.
TextFile create_profile_file();

// Head step: the identifier, name, address lines, e-mail, the information lines 1 to NINFO and
// the end marker, each line ended by CR LF.
void write_profile_head(TextFile& file, const ObserverProfile& profile);

// Fields step: one keyword line per slot 1 to NFIELDS (OTHER and values outside DAY..SS give no
// line); then the file is synced, closed and renamed over SPROFILE.DAT, and the folder synced.
void write_profile_fields(TextFile& file, const ObserverProfile& profile);

// Removes a temporary file left by an abandoned questionnaire; it never holds a whole profile.
void discard_profile_file(TextFile& file);

}  // namespace spotentry
