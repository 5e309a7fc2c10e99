#include "common/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <set>
#include <utility>

namespace spotentry {

namespace {

constexpr char END_OF_FILE_MARK = 26;

std::set<TextFile*>& open_files() {
  static std::set<TextFile*> files;
  return files;
}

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

[[noreturn]] void fail_on(const std::string& name, const char* what, const std::string& reason) {
  throw FileError("cannot " + std::string(what) + " " + shown_name(name) + ": " + reason);
}

[[noreturn]] void fail_on(const std::string& name, const char* what, int error) {
  fail_on(name, what, std::string(std::strerror(error)));
}

int open_checked(const std::string& name, int flags, const char* what) {
  // A key code typed as a name (Esc, an arrow) is never a file name.
  for (const char c : name) {
    if (static_cast<unsigned char>(c) < 32) fail_on(name, what, "the name holds a control character");
  }
  if (name.empty()) fail_on(name, what, "the name is empty");
  int fd;
  do {
    fd = ::open(name.c_str(), flags | O_CLOEXEC, 0644);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) fail_on(name, what, errno);
  struct stat info {};
  if (fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    ::close(fd);
    fail_on(name, what, EISDIR);
  }
  return fd;
}

}  // namespace

TextFile::TextFile(int fd, std::string name) : fd_(fd), name_(std::move(name)) {
  open_files().insert(this);
  registered_ = true;
}

TextFile::TextFile(TextFile&& other) noexcept { *this = std::move(other); }

TextFile& TextFile::operator=(TextFile&& other) noexcept {
  if (this == &other) return *this;
  close();
  fd_ = std::exchange(other.fd_, -1);
  name_ = std::move(other.name_);
  buffer_ = std::move(other.buffer_);
  buffer_pos_ = std::exchange(other.buffer_pos_, 0);
  end_seen_ = std::exchange(other.end_seen_, false);
  if (other.registered_) {
    open_files().erase(&other);
    other.registered_ = false;
    open_files().insert(this);
    registered_ = true;
  }
  return *this;
}

TextFile::~TextFile() {
  if (fd_ >= 0) ::close(fd_);
  if (registered_) open_files().erase(this);
}

TextFile TextFile::open_for_reading(const std::string& name) {
  return TextFile(open_checked(name, O_RDONLY | O_NONBLOCK, "open for reading"), name);
}

TextFile TextFile::open_for_writing(const std::string& name) {
  return TextFile(open_checked(name, O_WRONLY | O_CREAT | O_TRUNC, "create"), name);
}

TextFile TextFile::open_for_appending(const std::string& name) {
  TextFile file(open_checked(name, O_RDWR | O_CREAT | O_APPEND, "open for appending"), name);
  // A file closed with an end-of-file mark gets its new text from the mark on, not after it.
  const off_t size = lseek(file.fd_, 0, SEEK_END);
  if (size < 0) file.fail("read");
  const off_t start = std::max<off_t>(0, size - END_MARK_WINDOW);
  std::string tail(static_cast<std::size_t>(size - start), '\0');
  if (!tail.empty() && pread(file.fd_, tail.data(), tail.size(), start) !=
                           static_cast<ssize_t>(tail.size())) {
    file.fail("read");
  }
  const auto mark = tail.find(END_OF_FILE_MARK);
  if (mark != std::string::npos && ftruncate(file.fd_, start + static_cast<off_t>(mark)) != 0) {
    file.fail("cut the end-of-file mark from");
  }
  return file;
}

void TextFile::fail(const char* what) const { fail_on(name_, what, errno); }

bool TextFile::fill_buffer() {
  if (end_seen_ || fd_ < 0) return false;
  char chunk[4096];
  ssize_t got;
  do {
    got = ::read(fd_, chunk, sizeof chunk);
  } while (got < 0 && errno == EINTR);
  if (got < 0) fail("read");
  if (got == 0) {
    end_seen_ = true;
    return false;
  }
  buffer_.erase(0, buffer_pos_);
  buffer_pos_ = 0;
  const std::string_view data(chunk, static_cast<std::size_t>(got));
  const auto mark = data.find(END_OF_FILE_MARK);
  buffer_.append(data.substr(0, mark));
  if (mark != std::string_view::npos) end_seen_ = true;
  return true;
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

void TextFile::write(std::string_view text) {
  if (fd_ < 0) fail_on(name_, "write", "the file is not open");
  while (!text.empty()) {
    const ssize_t put = ::write(fd_, text.data(), text.size());
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) fail("write");
    if (put == 0) fail_on(name_, "write", EIO);
    text.remove_prefix(static_cast<std::size_t>(put));
  }
}

void TextFile::sync() {
  if (fd_ >= 0 && fsync(fd_) != 0 && errno != EINVAL && errno != EROFS) fail("save");
}

void TextFile::close() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (registered_) {
    open_files().erase(this);
    registered_ = false;
  }
  buffer_.clear();
  buffer_pos_ = 0;
  end_seen_ = false;
}

void close_all_files() {
  const auto files = open_files();  // close() edits the set
  for (TextFile* file : files) file->close();
}

}  // namespace spotentry
