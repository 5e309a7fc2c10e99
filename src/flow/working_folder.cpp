/*
 * Moves the whole process folder by folder; a failure partway leaves it in the last one entered,
 * with no way back.
 */
#include "flow/working_folder.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/say.h"

namespace spotentry {

bool enter_folders(const std::vector<std::string>& folders) {
  for (const std::string& folder : folders) {
    if (chdir(folder.c_str()) != 0) {
      say("cannot use the folder " + folder + ": " + std::strerror(errno));
      return false;
    }
  }
  return true;
}

}  // namespace spotentry
