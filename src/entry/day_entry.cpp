// Placeholder so that the program links while this stage is being written.
#include "entry/day_entry.h"

namespace spotentry {

void run_day_entry(Console&, ProgramState&) {}

}  // namespace spotentry
