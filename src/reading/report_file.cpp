#include "reading/report_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "common/files.h"

namespace spotentry::analysis {

void cannot_read(const std::string& name, const std::string& reason) {
  throw FileError("cannot read " + name + ": " + reason);
}

OpenFile open_report(const std::string& name) {
  std::FILE* file = std::fopen(name.c_str(), "rb");
  if (!file) cannot_read(name, std::strerror(errno));
  OpenFile open(file);
  // Each input is read to its end: a folder has no lines, and a device (/dev/zero, a terminal)
  // may never end, so both are refused here, before anything is read or written.
  struct stat info {};
  if (::fstat(::fileno(file), &info) != 0) cannot_read(name, std::strerror(errno));
  if (S_ISDIR(info.st_mode)) cannot_read(name, "it is a folder");
  if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) {
    cannot_read(name, "it is a device, which may never end (a file or a pipe is read)");
  }
  return open;
}

std::string unreadable_lines_left_out(const std::string& name, long count) {
  return name + ": " + std::to_string(count) + " unreadable line" + (count == 1 ? "" : "s") +
         " left out; 'spotentry check' lists " + (count == 1 ? "it" : "them");
}

}  // namespace spotentry::analysis
