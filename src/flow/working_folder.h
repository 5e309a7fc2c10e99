// The folder the program works in: -C DIR / --directory DIR, as make, git and tar have it.
#pragma once

#include <string>
#include <vector>

namespace spotentry {

// Changes into each folder in turn (a relative one is taken from the one before, as make does).
// On failure says "spotentry: cannot use the folder DIR: <reason>" and returns false.
bool enter_folders(const std::vector<std::string>& folders);

}  // namespace spotentry
