// The key script of a replay, opened from its file and read as the keys are asked for.
#pragma once

#include <string>

#include "console/key_script.h"

namespace spotentry {

class KeyScriptFile {
 public:
  // Opens the script. An ordinary file is checked whole first, so a bad name near its end
  // stops the replay before anything is done; a pipe or device (which may never end) is
  // checked as it is read, and a bad name ends the run when it is reached. Throws
  // KeyScriptReadError when the file cannot be opened or read (a folder, say), KeyScriptError
  // for a bad name found by the check.
  explicit KeyScriptFile(const std::string& name);
  ~KeyScriptFile();
  KeyScriptFile(const KeyScriptFile&) = delete;
  KeyScriptFile& operator=(const KeyScriptFile&) = delete;

  // The script's keys from the start; the reader must not outlive this file.
  KeyScriptReader reader() const { return KeyScriptReader(fd_); }

 private:
  int fd_ = -1;
};

}  // namespace spotentry
