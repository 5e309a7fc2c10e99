// The screen as UTF-8 text, one line per row with trailing blanks removed: for --screen.
#pragma once

#include <string>

#include "console/screen.h"

namespace spotentry {

std::string dump_screen(const Screen& screen);

}  // namespace spotentry
