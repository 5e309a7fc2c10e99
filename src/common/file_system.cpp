/*
 * Passes each call straight to the system, with errno left as the system set it. Only open and
 * flock repeat themselves after a signal; an interrupted or partial write goes back to the caller,
 * which has to go on from there. The object holds no state, so one instance serves the whole
 * program.
 */
#include "common/file_system.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace spotentry {

int SystemFiles::open(const std::string& path, int flags, mode_t mode) {
  int fd;
  do {
    // O_CLOEXEC is added whatever the caller asks, so that no descriptor passes to a program
    // started by exec.
    fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

int SystemFiles::close(int fd) {
  // Not repeated on EINTR: Linux has freed the descriptor by then, and its number may already
  // belong to another file.
  return ::close(fd);
}

ssize_t SystemFiles::write(int fd, const void* data, std::size_t size) {
  return ::write(fd, data, size);
}

ssize_t SystemFiles::pread(int fd, void* data, std::size_t size, off_t offset) {
  return ::pread(fd, data, size, offset);
}

int SystemFiles::fsync(int fd) {
  return ::fsync(fd);
}

int SystemFiles::ftruncate(int fd, off_t size) {
  return ::ftruncate(fd, size);
}

int SystemFiles::fstat(int fd, struct stat& info) {
  return ::fstat(fd, &info);
}

int SystemFiles::stat(const std::string& path, struct stat& info) {
  return ::stat(path.c_str(), &info);
}

int SystemFiles::lstat(const std::string& path, struct stat& info) {
  return ::lstat(path.c_str(), &info);
}

int SystemFiles::readlink(const std::string& path, std::string& target) {
  target.assign(PATH_MAX, '\0');
  const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
  if (length < 0) return -1;
  // readlink writes no closing NUL, so the returned length alone says where the target ends.
  target.resize(static_cast<std::size_t>(length));
  return 0;
}

int SystemFiles::rename(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str());
}

int SystemFiles::unlink(const std::string& path) {
  return ::unlink(path.c_str());
}

int SystemFiles::fchown(int fd, uid_t owner, gid_t group) {
  return ::fchown(fd, owner, group);
}

int SystemFiles::fchmod(int fd, mode_t mode) {
  return ::fchmod(fd, mode);
}

int SystemFiles::flock(int fd, int operation) {
  int result;
  do {
    result = ::flock(fd, operation);
  } while (result != 0 && errno == EINTR);
  return result;
}

FileSystem& system_files() {
  static SystemFiles files;
  return files;
}

}  // namespace spotentry
