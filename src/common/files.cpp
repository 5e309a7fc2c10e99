#include "common/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "common/file_steps.h"

namespace spotentry {

namespace {

constexpr char END_OF_FILE_MARK = 26;

// The name as it may safely be shown on a terminal: control bytes as ^X, other bytes as \xNN.
std::string shown_name(const std::string& name) {
  static const char HEX[] = "0123456789abcdef";
  std::string shown;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 32) {
      shown += '^';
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

using file_steps::fail_on;

}  // namespace

bool write_all(int fd, std::string_view text) {
  return file_steps::write_whole(::write, fd, text);
}

FileError file_error(const std::string& name, const char* what, const std::string& reason) {
  return FileError("cannot " + std::string(what) + " " + shown_name(name) + ": " + reason, reason);
}

TextFile::TextFile(int fd, std::string name) : fd_(fd), name_(std::move(name)) {}

TextFile::TextFile(TextFile&& other) noexcept { *this = std::move(other); }

TextFile& TextFile::operator=(TextFile&& other) noexcept {
  if (this == &other) return *this;
  close();
  fd_ = std::exchange(other.fd_, -1);
  name_ = std::move(other.name_);
  buffer_ = std::move(other.buffer_);
  buffer_pos_ = std::exchange(other.buffer_pos_, 0);
  end_seen_ = std::exchange(other.end_seen_, false);
  read_limit_ = std::exchange(other.read_limit_, SIZE_MAX);
  bytes_read_ = std::exchange(other.bytes_read_, 0);
  cut_short_ = std::exchange(other.cut_short_, false);
  return *this;
}

TextFile::~TextFile() { close(); }

TextFile TextFile::open_for_reading(const std::string& name) {
  constexpr const char* WHAT = "open for reading";
  file_steps::check_name(name, WHAT);
  int fd;
  do {
    fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) fail_on(name, WHAT, errno);
  TextFile file(fd, name);
  struct stat info {};
  if (fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) fail_on(name, WHAT, EISDIR);
  return file;
}

void TextFile::fail(const char* what) const { fail_on(name_, what, errno); }

bool TextFile::fill_buffer() {
  if (end_seen_ || fd_ < 0) return false;
  char chunk[4096];
  std::size_t wanted = sizeof chunk;
  // One byte past the limit shows whether more follows.
  if (read_limit_ != SIZE_MAX) wanted = std::min(wanted, read_limit_ + 1 - bytes_read_);
  ssize_t got;
  do {
    got = ::read(fd_, chunk, wanted);
  } while (got < 0 && errno == EINTR);
  if (got < 0) fail("read");
  if (got == 0) {
    end_seen_ = true;
    return false;
  }
  bytes_read_ += static_cast<std::size_t>(got);
  if (bytes_read_ > read_limit_) {
    got -= static_cast<ssize_t>(bytes_read_ - read_limit_);
    cut_short_ = true;
    end_seen_ = true;
  }
  buffer_.erase(0, buffer_pos_);
  buffer_pos_ = 0;
  const std::string_view data(chunk, static_cast<std::size_t>(got));
  const auto mark = data.find(END_OF_FILE_MARK);
  buffer_.append(data.substr(0, mark));
  if (mark != std::string_view::npos) end_seen_ = true;
  return got > 0;
}

bool TextFile::at_end() {
  if (fd_ < 0) return true;
  while (buffer_pos_ >= buffer_.size()) {
    if (!fill_buffer()) return true;
  }
  return false;
}

std::string TextFile::read_line() {
  if (at_end()) {
    fail_on(name_, "read", "the file ends too early");
  }
  std::string line;
  bool cut = false;
  for (;;) {
    const auto newline = buffer_.find('\n', buffer_pos_);
    const auto stop = newline == std::string::npos ? buffer_.size() : newline;
    const std::size_t room = MAX_LINE - line.size();
    const std::size_t take = std::min(stop - buffer_pos_, room);
    line.append(buffer_, buffer_pos_, take);
    cut = cut || take < stop - buffer_pos_;
    if (newline != std::string::npos) {
      buffer_pos_ = newline + 1;
      break;
    }
    buffer_pos_ = buffer_.size();
    if (!fill_buffer()) break;
  }
  if (!cut && !line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

void TextFile::close() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  buffer_.clear();
  buffer_pos_ = 0;
  end_seen_ = false;
}

}  // namespace spotentry
