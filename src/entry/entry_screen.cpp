// Placeholder so that the program links while this stage is being written.
#include "entry/entry_screen.h"

namespace spotentry {

void draw_entry_screen(Console& console, const ProgramState&) { console.screen.set_window(5, 20); }

}  // namespace spotentry
