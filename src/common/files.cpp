/*
 * Opens text files for reading and words the file layer's errors. A TextFile owns its descriptor:
 * moving hands it over and leaves -1 behind, so exactly one object closes it.
 */
#include "common/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "common/file_steps.h"

namespace spotentry {

namespace {

// The name as it may safely be shown on a terminal: control bytes as ^X, other bytes as \xNN.
std::string shown_name(const std::string& name) {
  static const char HEX[] = "0123456789abcdef";
  std::string shown;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 32) {
      shown += '^';
      // Adding 64 gives the caret letter: byte 27 (Esc) becomes ^[, since 27 + 64 is 91.
      shown += static_cast<char>(byte + 64);
    } else if (byte >= 127) {
      shown += "\\x";
      shown += HEX[byte >> 4];
      shown += HEX[byte & 15];
    } else {
      shown += c;
    }
  }
  return shown;
}

}  // namespace

bool write_all(int fd, std::string_view text) {
  return file_steps::write_whole(::write, fd, text);
}

FileError file_error(const std::string& name, const char* what, const std::string& reason) {
  return FileError("cannot " + std::string(what) + " " + shown_name(name) + ": " + reason, reason);
}

TextFile::TextFile(int fd, std::string name) : fd_(fd), name_(std::move(name)) {}

// fd_ already holds its default -1 here, so the close() in the assignment does nothing.
TextFile::TextFile(TextFile&& other) noexcept {
  *this = std::move(other);
}

TextFile& TextFile::operator=(TextFile&& other) noexcept {
  if (this == &other) return *this;
  close();
  fd_ = std::exchange(other.fd_, -1);
  name_ = std::move(other.name_);
  return *this;
}

TextFile::~TextFile() {
  close();
}

TextFile TextFile::open_for_reading(const std::string& name) {
  constexpr const char* WHAT = "open for reading";
  file_steps::check_name(name, WHAT);
  int fd;
  do {
    // O_NONBLOCK keeps the open from waiting when the name is a FIFO without a writer.
    fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) file_steps::fail_on(name, WHAT, errno);
  // Owned before the check below, so the descriptor is closed when fail_on throws.
  TextFile file(fd, name);
  struct stat info {};
  // Opening a folder read-only succeeds, so it has to be refused here rather than at the first
  // read.
  if (fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) file_steps::fail_on(name, WHAT, EISDIR);
  return file;
}

void TextFile::close() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

}  // namespace spotentry
