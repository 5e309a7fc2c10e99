#include "flow/working_folder.h"

#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "flow/command_line.h"

namespace spotentry {

namespace {

const std::string LONG_OPTION = "--directory";

}  // namespace

std::optional<std::string> take_folder_option(const std::vector<std::string>& arguments,
                                              std::size_t& i) {
  const std::string& argument = arguments[i];
  if (argument == "-C" || argument == LONG_OPTION) {
    if (i + 1 >= arguments.size()) throw std::invalid_argument(argument + " needs a folder");
    return arguments[++i];
  }
  if (argument.size() > 2 && argument.compare(0, 2, "-C") == 0) return argument.substr(2);
  if (argument.compare(0, LONG_OPTION.size() + 1, LONG_OPTION + "=") == 0) {
    return argument.substr(LONG_OPTION.size() + 1);
  }
  return std::nullopt;
}

bool enter_folders(const std::vector<std::string>& folders) {
  for (const std::string& folder : folders) {
    if (chdir(folder.c_str()) != 0) {
      std::fprintf(stderr, "spotentry: cannot use the folder %s: %s\n", folder.c_str(),
                   std::strerror(errno));
      return false;
    }
  }
  return true;
}

std::optional<int> enter_leading_folders(std::vector<std::string>& arguments) {
  std::vector<std::string> folders;
  std::size_t next = 0;  // the first argument that is not a folder option
  try {
    while (next < arguments.size()) {
      std::size_t i = next;
      std::optional<std::string> folder = take_folder_option(arguments, i);
      if (!folder) break;
      folders.push_back(std::move(*folder));
      next = i + 1;
    }
  } catch (const std::invalid_argument& e) {
    std::fprintf(stderr, "spotentry: %s\n%s", e.what(), TRY_HELP);
    return EXIT_USAGE;
  }
  arguments.erase(arguments.begin(), arguments.begin() + static_cast<std::ptrdiff_t>(next));
  if (!enter_folders(folders)) return EXIT_USAGE;
  return std::nullopt;
}

}  // namespace spotentry
