/*
 * Owns the script's descriptor and leaves it at the first byte for the readers it hands out, after
 * a trial decode when the file is a regular one.
 */
#include "console/key_script_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace spotentry {

KeyScriptFile::KeyScriptFile(const std::string& name) {
  fd_ = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) throw KeyScriptReadError(errno);
  try {
    struct stat status {};
    if (::fstat(fd_, &status) != 0) throw KeyScriptReadError(errno);
    if (S_ISDIR(status.st_mode)) throw KeyScriptReadError(EISDIR);
    if (S_ISREG(status.st_mode)) {
      KeyScriptReader check(fd_);
      while (check.next()) {
      }
      // The trial decode moved the offset that reader() will read from.
      if (::lseek(fd_, 0, SEEK_SET) != 0) throw KeyScriptReadError(errno);
    }
  } catch (...) {
    ::close(fd_);
    throw;
  }
}

KeyScriptFile::~KeyScriptFile() {
  ::close(fd_);
}

}  // namespace spotentry
