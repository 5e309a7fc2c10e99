// The folder the program works in: -C DIR / --directory DIR, as make, git and tar have it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace spotentry {

// When arguments[i] is -C DIR, -CDIR, --directory DIR or --directory=DIR: the folder, with i
// left on the last argument the option used. Otherwise nullopt and i unchanged. Throws
// std::invalid_argument when the folder is missing.
std::optional<std::string> take_folder_option(const std::vector<std::string>& arguments,
                                              std::size_t& i);

// Changes into each folder in turn (a relative one is taken from the one before, as make does).
// On failure prints "spotentry: cannot use the folder DIR: <reason>" and returns false.
bool enter_folders(const std::vector<std::string>& folders);

// Takes the folder options that come first off the arguments and changes into them, before
// anything else looks at the command line. Returns the exit status when that fails (a folder
// that cannot be used, or -C without a folder), otherwise nullopt.
std::optional<int> enter_leading_folders(std::vector<std::string>& arguments);

}  // namespace spotentry
