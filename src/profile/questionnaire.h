// The questionnaire that asks for the whole profile when it cannot be read, and writes it.
#pragma once

#include "console/console.h"
#include "format/observer_profile.h"

namespace spotentry {

// Throws FileError when the profile file cannot be created or written.
void run_profile_questionnaire(Console& console, ObserverSettings& observer);

}  // namespace spotentry
