// Writes the profile file in the three steps the questionnaire takes while it asks its questions.
//
// The new profile is written into a temporary file of its own beside SPROFILE.DAT (beside the
// file it points to, when it is a link) and only renamed over it once it is complete, so a run
// that is interrupted part-way leaves the old profile (or none), never one with parts missing,
// and two runs in the questionnaire at once never mix their answers.
#pragma once

#include <string>

#include "common/replace_file.h"
#include "format/observer_profile.h"

namespace spotentry {

// Create step: proves that SPROFILE.DAT can be replaced, creates the temporary file and returns
// it open for writing. Throws FileError when either fails; this happens before any question is
// asked.
ReplaceFile create_profile_file();

// Head step: the identifier, name, address lines, e-mail, the information lines 1 to NINFO and
// the end marker, each line ended by CR LF.
void write_profile_head(ReplaceFile& file, const ObserverProfile& profile);

// Fields step: one keyword line per slot 1 to NFIELDS (OTHER and values outside DAY..SS give no
// line); then the file is synced, closed and renamed over SPROFILE.DAT, and the folder synced.
// Messages name SPROFILE.DAT, the one file the observer knows.
void write_profile_fields(ReplaceFile& file, const ObserverProfile& profile);

// Removes a temporary file left by an abandoned questionnaire; it never holds a whole profile.
void discard_profile_file(ReplaceFile& file);

}  // namespace spotentry
