/*
 * Carries out the small steps around writing a file, with each system call made through the
 * FileSystem handed in. Failures that count go through fail_on, which throws, so no caller has a
 * result to check; sync_failed alone answers with a bool and leaves errno for its caller.
 */
#include "common/file_steps.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cstring>

#include "common/files.h"

namespace spotentry::file_steps {

namespace {

constexpr int MAX_LINK_HOPS = 40;

std::string folder_of(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

void fail_on(const std::string& name, const char* what, const std::string& reason) {
  throw file_error(name, what, reason);
}

void fail_on(const std::string& name, const char* what, int error) {
  fail_on(name, what, std::string(std::strerror(error)));
}

void check_name(const std::string& name, const char* what) {
  for (const char c : name) {
    // Without the cast, the bytes of a UTF-8 name would be negative where char is signed, and the
    // name refused.
    if (static_cast<unsigned char>(c) < 32)
      fail_on(name, what, "the name holds a control character");
  }
  if (name.empty()) fail_on(name, what, "the name is empty");
}

std::string link_target(FileSystem& files, const std::string& name, const char* what) {
  std::string path = name;
  for (int hop = 0; hop < MAX_LINK_HOPS; ++hop) {
    struct stat info {};
    // A path that lstat cannot find ends the chain too, so a link to a file not yet made gives
    // that file's path.
    if (files.lstat(path, info) != 0 || !S_ISLNK(info.st_mode)) return path;
    std::string target;
    if (files.readlink(path, target) != 0) fail_on(name, what, errno);
    const auto slash = path.rfind('/');
    // A relative target counts from the link's own folder: a/b pointing to c gives a/c.
    path = target.front() == '/' || slash == std::string::npos ? target
                                                               : path.substr(0, slash + 1) + target;
  }
  fail_on(name, what, ELOOP);
}

bool sync_failed(FileSystem& files, int fd) {
  return files.fsync(fd) != 0 && errno != EINVAL && errno != EROFS && errno != EBADF;
}

void sync_folder_of(FileSystem& files, const std::string& path, const std::string& shown) {
  const int fd = files.open(folder_of(path), O_RDONLY | O_DIRECTORY, 0);
  if (fd < 0) return;
  const bool failed = sync_failed(files, fd);
  // Kept before close, which may overwrite errno.
  const int error = errno;
  files.close(fd);
  if (failed) fail_on(shown, "save", error);
}

}  // namespace spotentry::file_steps
