// The steps the appender and the replacer share: checking a name, finding the file a link
// points to, putting a folder entry on the disk, writing a whole text. Failures are FileErrors
// that name the file the observer knows.
#pragma once

#include <sys/types.h>

#include <cerrno>
#include <string>
#include <string_view>

#include "common/file_system.h"

namespace spotentry::file_steps {

[[noreturn]] void fail_on(const std::string& name, const char* what, const std::string& reason);
[[noreturn]] void fail_on(const std::string& name, const char* what, int error);

// A key code typed as a name (Esc, an arrow) is never a file name, nor is an empty one.
void check_name(const std::string& name, const char* what);

// The file a chain of symbolic links from `name` ends at (or `name` itself); it need not exist.
std::string link_target(FileSystem& files, const std::string& name, const char* what);

// Puts the folder entry of `path` on the disk, so that a new or renamed file survives a power
// cut. Folders that cannot be synced (some network and read-only file systems) are passed over.
void sync_folder_of(FileSystem& files, const std::string& path, const std::string& shown);

// fsync, except where the system cannot sync that kind of file: nothing more can be done there.
bool sync_failed(FileSystem& files, int fd);

// Writes all of `text` with `write_some` (a write(2)-like call), again after an interrupted or
// partial write; false (with errno) when the system refuses. Safe in a signal handler when
// `write_some` is.
template <class WriteSome>
bool write_whole(WriteSome&& write_some, int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t put = write_some(fd, text.data(), text.size());
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) return false;
    if (put == 0) {
      errno = EIO;
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(put));
  }
  return true;
}

inline bool write_whole(FileSystem& files, int fd, std::string_view text) {
  return write_whole([&](int f, const void* d, std::size_t n) { return files.write(f, d, n); }, fd,
                     text);
}

}  // namespace spotentry::file_steps
