// The real file system with chosen calls made to fail, for the file layer's failure paths: a
// disk that runs out after so many bytes, a file grown past its size limit, a rename, a sync or
// the making of a new file refused, a name that no longer leads to the open file, a block that
// cannot be read. Anything not
// chosen goes to the system.
#pragma once

#include <fcntl.h>

#include <cerrno>
#include <cstddef>
#include <optional>
#include <string>

#include "common/file_system.h"

namespace spotentry::testing {

class FailingFiles : public SystemFiles {
 public:
  // Writes take this many bytes in all, then fail with `write_error` (ENOSPC: the disk is full;
  // EFBIG: the file is at its size limit). A write that crosses the limit is taken in part; a
  // file cut shorter gives its bytes back, as on a disk.
  std::optional<std::size_t> write_room;
  int write_error = ENOSPC;
  std::optional<int> rename_error;
  std::optional<int> fsync_error;
  std::optional<int> create_error;  // for an open that makes a new file
  bool names_lead_nowhere = false;  // stat of a name fails as for a deleted file
  // A read by position from this offset fails with EIO, as a disk that cannot give that block.
  std::optional<off_t> read_fails_at;

  int renames = 0;

  ssize_t write(int fd, const void* data, std::size_t size) override {
    if (!write_room) return SystemFiles::write(fd, data, size);
    if (*write_room == 0) {
      errno = write_error;
      return -1;
    }
    const std::size_t taken = size < *write_room ? size : *write_room;
    const ssize_t put = SystemFiles::write(fd, data, taken);
    if (put > 0) *write_room -= static_cast<std::size_t>(put);
    return put;
  }
  int ftruncate(int fd, off_t size) override {
    struct stat info {};
    const bool shrinks = write_room && SystemFiles::fstat(fd, info) == 0 && info.st_size > size;
    const int result = SystemFiles::ftruncate(fd, size);
    if (result == 0 && shrinks) *write_room += static_cast<std::size_t>(info.st_size - size);
    return result;
  }
  int fsync(int fd) override {
    if (fsync_error) {
      errno = *fsync_error;
      return -1;
    }
    return SystemFiles::fsync(fd);
  }
  int rename(const std::string& from, const std::string& to) override {
    ++renames;
    if (rename_error) {
      errno = *rename_error;
      return -1;
    }
    return SystemFiles::rename(from, to);
  }
  int open(const std::string& path, int flags, mode_t mode) override {
    if (create_error && (flags & O_CREAT)) {
      errno = *create_error;
      return -1;
    }
    return SystemFiles::open(path, flags, mode);
  }
  ssize_t pread(int fd, void* data, std::size_t size, off_t offset) override {
    if (offset == read_fails_at) {
      errno = EIO;
      return -1;
    }
    return SystemFiles::pread(fd, data, size, offset);
  }
  int stat(const std::string& path, struct stat& info) override {
    if (names_lead_nowhere) {
      errno = ENOENT;
      return -1;
    }
    return SystemFiles::stat(path, info);
  }
};

}  // namespace spotentry::testing
