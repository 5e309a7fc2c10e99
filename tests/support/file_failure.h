// The message of the FileError an action throws, or "no failure".
#pragma once

#include <string>

#include "common/files.h"

namespace spotentry::testing {

template <class Action>
std::string file_failure_of(Action&& action) {
  try {
    action();
  } catch (const FileError& e) {
    return e.what();
  }
  return "no failure";
}

}  // namespace spotentry::testing
