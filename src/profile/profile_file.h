// The observer's profile file, SPROFILE.DAT in the current directory.
#pragma once

#include <cstddef>
#include <string>

#include "common/files.h"
#include "common/line_reader.h"
#include "console/console.h"
#include "format/observer_profile.h"

namespace spotentry {

inline const std::string PROFILE_END_MARKER = "//END";
// A profile is read up to this many bytes, whatever follows (a link to an endless device, a file
// that grew by mistake); a profile the questionnaire writes is a few kilobytes at most.
inline constexpr std::size_t PROFILE_MAX_BYTES = 64 * 1024;
// Each line keeps at most this many bytes.
inline constexpr std::size_t PROFILE_MAX_LINE = 4096;
// Unlike a report, whose days must not be lost after a stray byte, the profile ends at its first
// end-of-file mark: an old editor may have left rubbish after it.
inline constexpr LineLimits PROFILE_LINE_LIMITS{PROFILE_MAX_LINE, PROFILE_MAX_BYTES,
                                                EndMark::ENDS_TEXT};

// Loads the profile from `file`, which the caller has opened for reading, and closes it, also
// when it fails. Throws FileError when the file ends before its end marker.
//
// A hand-edited file may hold more than it should: information lines beyond the tenth and
// field keywords beyond the eleventh are passed over, and so is everything past
// PROFILE_MAX_BYTES, which the screen then says. Lines may end in CR LF, a lone LF or a lone
// CR; an end-of-file mark (byte 26) ends the text.
void read_profile(Console& console, ObserverSettings& observer, TextFile& file);

}  // namespace spotentry
