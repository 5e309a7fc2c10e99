// Placeholder so that the program links while this stage is being written.
#include "profile/profile_file.h"

namespace spotentry {

void read_profile(Console&, ProgramState&, TextFile& file) { file.close(); }

}  // namespace spotentry
