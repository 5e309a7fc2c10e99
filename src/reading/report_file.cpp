#include "reading/report_file.h"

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
  return OpenFile(file);
}

std::string unreadable_lines_left_out(const std::string& name, long count) {
  return name + ": " + std::to_string(count) + " unreadable line" + (count == 1 ? "" : "s") +
         " left out; 'spotentry check' lists " + (count == 1 ? "it" : "them");
}

}  // namespace spotentry::analysis
