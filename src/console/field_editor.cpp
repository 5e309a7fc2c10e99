// Placeholder so that the program links while this stage is being written.
#include "console/field_editor.h"

namespace spotentry {

std::string edit_field(Console& console, EditArg) {
  console.screen.new_line();
  return {};
}

}  // namespace spotentry
