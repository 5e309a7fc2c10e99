// Placeholder so that the program links while this stage is being written.
#include "console/prompts.h"
#include "console/field_editor.h"

namespace spotentry {

std::string ask_yes_no(Console& console) { return edit_field(console, 0).substr(0, 1); }
void show_status(Console&, std::string_view) {}

}  // namespace spotentry
