// The system calls the file layer makes, behind one interface: the appender and the replacer
// call these instead of the system, so that a test can make any one of them fail (no space left,
// a file too large, a rename refused, a file deleted under the run) without root or a mount.
// Each call returns what the system call returns and sets errno as it does. The file layer
// uses system_files() unless it is handed another.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <string>

namespace spotentry {

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  virtual int open(const std::string& path, int flags, mode_t mode) = 0;
  virtual int close(int fd) = 0;
  virtual ssize_t write(int fd, const void* data, std::size_t size) = 0;
  virtual ssize_t pread(int fd, void* data, std::size_t size, off_t offset) = 0;
  virtual int fsync(int fd) = 0;
  virtual int ftruncate(int fd, off_t size) = 0;
  virtual int fstat(int fd, struct stat& info) = 0;
  virtual int stat(const std::string& path, struct stat& info) = 0;  // through links
  virtual int lstat(const std::string& path, struct stat& info) = 0;
  // The link's text in `target`; -1 and errno when `path` is no link.
  virtual int readlink(const std::string& path, std::string& target) = 0;
  virtual int rename(const std::string& from, const std::string& to) = 0;
  virtual int unlink(const std::string& path) = 0;
  virtual int fchown(int fd, uid_t owner, gid_t group) = 0;
  virtual int fchmod(int fd, mode_t mode) = 0;
  virtual int flock(int fd, int operation) = 0;
};

// The real system. A test derives from it and overrides the call it makes fail.
class SystemFiles : public FileSystem {
 public:
  int open(const std::string& path, int flags, mode_t mode) override;
  int close(int fd) override;
  ssize_t write(int fd, const void* data, std::size_t size) override;
  ssize_t pread(int fd, void* data, std::size_t size, off_t offset) override;
  int fsync(int fd) override;
  int ftruncate(int fd, off_t size) override;
  int fstat(int fd, struct stat& info) override;
  int stat(const std::string& path, struct stat& info) override;
  int lstat(const std::string& path, struct stat& info) override;
  int readlink(const std::string& path, std::string& target) override;
  int rename(const std::string& from, const std::string& to) override;
  int unlink(const std::string& path) override;
  int fchown(int fd, uid_t owner, gid_t group) override;
  int fchmod(int fd, mode_t mode) override;
  int flock(int fd, int operation) override;
};

FileSystem& system_files();

}  // namespace spotentry
