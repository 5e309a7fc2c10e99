// Placeholder so that the program links while this stage is being written.
#include "profile/questionnaire.h"

namespace spotentry {

void run_profile_questionnaire(Console&, ProgramState&) {}

}  // namespace spotentry
