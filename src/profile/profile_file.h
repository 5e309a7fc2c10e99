// The observer's profile file, SPROFILE.DAT in the current directory.
#pragma once

#include <cstddef>
#include <string>

#include "common/files.h"
#include "console/console.h"
#include "format/observer_profile.h"

namespace spotentry {

inline const std::string PROFILE_FILE_NAME = "SPROFILE.DAT";
inline const std::string PROFILE_END_MARKER = "//END";
// A profile is read up to this many bytes, whatever follows (a link to an endless device, a file
// that grew by mistake); a profile the questionnaire writes is a few kilobytes at most. Each line
// keeps at most TextFile::MAX_LINE bytes.
inline constexpr std::size_t PROFILE_MAX_BYTES = 64 * 1024;

// Loads the profile from `file`, which the caller has opened for reading, and closes it, also
// when it fails. Throws FileError when the file ends before its end marker.
//
// A hand-edited file may hold more than it should: information lines beyond the tenth and
// field keywords beyond the eleventh are passed over, and so is everything past
// PROFILE_MAX_BYTES, which the screen then says. Lines may end in CR LF or a lone LF; an
// end-of-file mark (byte 26) ends the text.
void read_profile(Console& console, ObserverSettings& observer, TextFile& file);

}  // namespace spotentry
