// A temporary file that holds given bytes, for the readers that read a file descriptor: an
// in-memory stream has none.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

namespace spotentry::testing {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// Open for reading at its start; the file goes when it is closed. Null when none can be made.
inline std::unique_ptr<std::FILE, FileCloser> file_holding(const std::string& bytes) {
  std::unique_ptr<std::FILE, FileCloser> file(std::tmpfile());
  if (!file) return file;
  std::fwrite(bytes.data(), 1, bytes.size(), file.get());
  std::rewind(file.get());
  return file;
}

}  // namespace spotentry::testing
