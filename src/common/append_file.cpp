#include "common/append_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "common/file_steps.h"

namespace spotentry {

using file_steps::fail_on;

namespace {

constexpr char END_OF_FILE_MARK = 26;
constexpr const char* OPENING = "open for appending";

}  // namespace

AppendFile::AppendFile(int fd, std::string name, FileSystem& files)
    : fd_(fd), name_(std::move(name)), files_(&files) {}

AppendFile::AppendFile(AppendFile&& other) noexcept {
  *this = std::move(other);
}

AppendFile& AppendFile::operator=(AppendFile&& other) noexcept {
  if (this == &other) return *this;
  close();
  fd_ = std::exchange(other.fd_, -1);
  name_ = std::move(other.name_);
  files_ = other.files_;
  first_write_ = std::exchange(other.first_write_, true);
  holds_text_ = std::exchange(other.holds_text_, false);
  device_ = std::exchange(other.device_, 0);
  inode_ = std::exchange(other.inode_, 0);
  size_at_open_ = std::exchange(other.size_at_open_, 0);
  pending_cut_ = std::exchange(other.pending_cut_, -1);
  cut_tail_ = std::exchange(other.cut_tail_, {});
  return *this;
}

AppendFile::~AppendFile() {
  close();
}

AppendFile AppendFile::open(const std::string& name, FileSystem& files) {
  file_steps::check_name(name, OPENING);
  bool created = false;
  int fd = files.open(name, O_RDWR | O_APPEND, 0);
  if (fd < 0 && errno == ENOENT) {
    fd = files.open(name, O_RDWR | O_APPEND | O_CREAT | O_EXCL, 0644);
    created = fd >= 0;
    if (fd < 0 && errno == EEXIST) fd = files.open(name, O_RDWR | O_APPEND, 0);  // raced
  }
  if (fd < 0) fail_on(name, OPENING, errno);
  AppendFile file(fd, name, files);
  struct stat info {};
  const bool known = files.fstat(fd, info) == 0;
  if (known && S_ISDIR(info.st_mode)) fail_on(name, OPENING, EISDIR);
  if (created) file_steps::sync_folder_of(files, name, name);
  // A device (/dev/null, /dev/full, a terminal) is shared by every program that writes to it:
  // only a report of its own is held.
  if (!known || S_ISREG(info.st_mode)) lock_for_appending(fd, name, files);
  file.find_first_write_place();
  return file;
}

AppendFile AppendFile::adopt(int fd, const std::string& name, FileSystem& files) {
  AppendFile file(fd, name, files);
  file.find_first_write_place();
  return file;
}

// Where the first write goes: at the first end-of-file mark near the end, or after the end.
void AppendFile::find_first_write_place() {
  struct stat info {};
  if (files_->fstat(fd_, info) != 0) fail("read");
  // A device (/dev/null, a terminal) has no size to go by.
  const bool regular = S_ISREG(info.st_mode);
  const off_t size = regular ? info.st_size : 0;
  const off_t start = std::max<off_t>(0, size - END_MARK_WINDOW);
  std::string tail(static_cast<std::size_t>(size - start), '\0');
  if (!tail.empty() &&
      files_->pread(fd_, tail.data(), tail.size(), start) != static_cast<ssize_t>(tail.size())) {
    fail("read");
  }
  const auto mark = tail.find(END_OF_FILE_MARK);
  // An open file stays the same file: only the name can come to lead elsewhere.
  device_ = info.st_dev;
  inode_ = info.st_ino;
  size_at_open_ = size;
  if (mark != std::string::npos) {
    pending_cut_ = start + static_cast<off_t>(mark);
    cut_tail_ = tail.substr(mark);
  }
  holds_text_ = !regular || (mark == std::string::npos ? size : pending_cut_) > 0;
}

bool AppendFile::is_still_named() const {
  if (fd_ < 0) return false;
  struct stat named {};
  if (files_->stat(name_, named) != 0) return false;
  return named.st_dev == device_ && named.st_ino == inode_;
}

void AppendFile::fail(const char* what) const {
  fail_on(name_, what, errno);
}

void AppendFile::write(std::string_view text) {
  write_text(text, false);
}

void AppendFile::write_and_sync(std::string_view text) {
  write_text(text, true);
}

// Only the first write looks at the file before it writes (for the cut at a mark and the end
// of a torn line); a later one goes straight to the system, and only a failure looks again to
// find where its text began.
void AppendFile::write_text(std::string_view text, bool sync) {
  if (fd_ < 0) fail_on(name_, "write", "the file is not open");
  bool cutting = false;
  off_t before = -1;  // where the text goes, when known before it is written
  std::string out;
  if (first_write_) {
    struct stat info {};
    if (files_->fstat(fd_, info) != 0) fail("write");
    before = S_ISREG(info.st_mode) ? info.st_size : 0;
    // The cut at an end-of-file mark is made by the first write, unless the file has grown
    // since it was opened (the mark then no longer ends it).
    cutting = pending_cut_ >= 0 && before == size_at_open_;
    if (cutting && files_->ftruncate(fd_, pending_cut_) != 0) fail("write");
    const off_t start = cutting ? pending_cut_ : before;
    char last = '\n';
    if (start > 0 && files_->pread(fd_, &last, 1, start - 1) == 1 && last != '\n') {
      out = last == '\r' ? "\n" : "\r\n";  // a torn or hand-edited last line is ended first
    }
  }
  out += text;

  std::size_t put = 0;
  const auto write_some = [&](int fd, const void* data, std::size_t size) {
    const ssize_t done = files_->write(fd, data, size);
    if (done > 0) put += static_cast<std::size_t>(done);
    return done;
  };
  const char* failed = !file_steps::write_whole(write_some, fd_, out)  ? "write"
                       : sync && file_steps::sync_failed(*files_, fd_) ? "save"
                                                                       : nullptr;
  if (failed) {
    const int error = errno;
    if (cutting) {
      [[maybe_unused]] const int cut = files_->ftruncate(fd_, pending_cut_);
      file_steps::write_whole(*files_, fd_, cut_tail_);
    } else if (before >= 0) {
      [[maybe_unused]] const int cut = files_->ftruncate(fd_, before);
    } else if (struct stat info{}; put > 0 && files_->fstat(fd_, info) == 0 &&
                                   S_ISREG(info.st_mode) &&
                                   info.st_size >= static_cast<off_t>(put)) {
      // Each write went to the end of the file, so what this one put there ends it.
      [[maybe_unused]] const int cut =
          files_->ftruncate(fd_, info.st_size - static_cast<off_t>(put));
    }
    fail_on(name_, failed, error);
  }
  first_write_ = false;
  pending_cut_ = -1;
  cut_tail_.clear();
}

void AppendFile::close() {
  if (fd_ >= 0) {
    files_->close(fd_);
    fd_ = -1;
  }
}

void lock_for_appending(int fd, const std::string& name, FileSystem& files) {
  // A file system without locks (some network ones) cannot be locked: the run goes on as it
  // would without them.
  if (files.flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
    throw FileInUse(file_error(name, OPENING, "another run has the file open"));
  }
}

}  // namespace spotentry
