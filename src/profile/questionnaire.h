// The questionnaire that asks for the whole profile when it cannot be read, and writes it.
#pragma once

#include "console/console.h"
#include "format/observer_profile.h"

namespace spotentry {

// Asks for the whole profile and writes it. False when the observer pressed Esc at a question
// of the identity: no profile is written (the one there stays as it was). Throws FileError
// when the profile file cannot be created or written.
bool run_profile_questionnaire(Console& console, ObserverSettings& observer);

}  // namespace spotentry
