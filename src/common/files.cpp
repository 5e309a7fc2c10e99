#include "common/files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <set>
#include <utility>

#include "common/text.h"

namespace spotentry {

namespace {

constexpr int MAX_LINK_HOPS = 40;
constexpr int MAX_TEMPORARY_TRIES = 100;

std::set<TextFile*>& open_files() {
  static std::set<TextFile*> files;
  return files;
}

// The temporary file of the replacement under way, for the signal path: a fixed buffer and a
// flag, nothing a handler cannot touch.
char pending_temporary[PATH_MAX];
volatile sig_atomic_t pending_temporary_set = 0;

void remember_temporary(const std::string& path) {
  pending_temporary_set = 0;
  if (path.size() >= sizeof pending_temporary) return;
  std::memcpy(pending_temporary, path.c_str(), path.size() + 1);
  pending_temporary_set = 1;
}

void forget_temporary() { pending_temporary_set = 0; }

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
  throw file_error(name, what, reason);
}

[[noreturn]] void fail_on(const std::string& name, const char* what, int error) {
  fail_on(name, what, std::string(std::strerror(error)));
}

void check_name(const std::string& name, const char* what) {
  // A key code typed as a name (Esc, an arrow) is never a file name.
  for (const char c : name) {
    if (static_cast<unsigned char>(c) < 32) fail_on(name, what, "the name holds a control character");
  }
  if (name.empty()) fail_on(name, what, "the name is empty");
}

int open_retrying(const std::string& path, int flags) {
  int fd;
  do {
    fd = ::open(path.c_str(), flags | O_CLOEXEC, 0644);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

int refuse_folder(int fd, const std::string& name, const char* what) {
  struct stat info {};
  if (fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    ::close(fd);
    fail_on(name, what, EISDIR);
  }
  return fd;
}

int open_checked(const std::string& name, int flags, const char* what) {
  check_name(name, what);
  const int fd = open_retrying(name, flags);
  if (fd < 0) fail_on(name, what, errno);
  return refuse_folder(fd, name, what);
}


// Folders and devices that cannot be synced (some network and read-only file systems) are
// passed over: nothing more can be done for them.
bool sync_failed(int fd) {
  return fsync(fd) != 0 && errno != EINVAL && errno != EROFS && errno != EBADF;
}

std::string folder_of(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Puts the folder entry of `path` on the disk, so that a new or renamed file survives a power
// cut. Failures name `shown`.
void sync_folder_of(const std::string& path, const std::string& shown) {
  const int fd = open_retrying(folder_of(path), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  const bool failed = sync_failed(fd);
  const int error = errno;
  ::close(fd);
  if (failed) fail_on(shown, "save", error);
}

// The file a chain of symbolic links ends at (or `name` itself); it need not exist.
std::string link_target(const std::string& name) {
  std::string path = name;
  for (int hop = 0; hop < MAX_LINK_HOPS; ++hop) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    std::string target(PATH_MAX, '\0');
    const ssize_t length = readlink(path.c_str(), target.data(), target.size());
    if (length < 0) fail_on(name, "create", errno);
    target.resize(static_cast<std::size_t>(length));
    const auto slash = path.rfind('/');
    path = target.front() == '/' || slash == std::string::npos ? target
                                                                : path.substr(0, slash + 1) + target;
  }
  fail_on(name, "create", ELOOP);
}

}  // namespace

bool write_all(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t put = ::write(fd, text.data(), text.size());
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

FileError file_error(const std::string& name, const char* what, const std::string& reason) {
  return FileError("cannot " + std::string(what) + " " + shown_name(name) + ": " + reason);
}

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
  first_write_ = std::exchange(other.first_write_, true);
  holds_text_ = std::exchange(other.holds_text_, false);
  size_at_open_ = std::exchange(other.size_at_open_, 0);
  pending_cut_ = std::exchange(other.pending_cut_, -1);
  cut_tail_ = std::exchange(other.cut_tail_, {});
  temporary_ = std::exchange(other.temporary_, {});
  target_ = std::exchange(other.target_, {});
  if (other.registered_) {
    open_files().erase(&other);
    other.registered_ = false;
    open_files().insert(this);
    registered_ = true;
  }
  return *this;
}

TextFile::~TextFile() { close(); }

TextFile TextFile::open_for_reading(const std::string& name) {
  return TextFile(open_checked(name, O_RDONLY | O_NONBLOCK, "open for reading"), name);
}

TextFile TextFile::open_for_writing(const std::string& name) {
  return TextFile(open_checked(name, O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, "create"), name);
}

TextFile TextFile::open_for_appending(const std::string& name) {
  constexpr const char* WHAT = "open for appending";
  check_name(name, WHAT);
  bool created = false;
  int fd = open_retrying(name, O_RDWR | O_APPEND);
  if (fd < 0 && errno == ENOENT) {
    fd = open_retrying(name, O_RDWR | O_APPEND | O_CREAT | O_EXCL);
    created = fd >= 0;
    if (fd < 0 && errno == EEXIST) fd = open_retrying(name, O_RDWR | O_APPEND);  // raced
  }
  if (fd < 0) fail_on(name, WHAT, errno);
  TextFile file(refuse_folder(fd, name, WHAT), name);
  if (created) sync_folder_of(name, name);

  // Where the first write goes: at the first end-of-file mark near the end, or after the end.
  const off_t size = lseek(file.fd_, 0, SEEK_END);
  if (size < 0) file.fail("read");
  const off_t start = std::max<off_t>(0, size - END_MARK_WINDOW);
  std::string tail(static_cast<std::size_t>(size - start), '\0');
  if (!tail.empty() && pread(file.fd_, tail.data(), tail.size(), start) !=
                           static_cast<ssize_t>(tail.size())) {
    file.fail("read");
  }
  const auto mark = tail.find(END_OF_FILE_MARK);
  file.size_at_open_ = size;
  if (mark != std::string::npos) {
    file.pending_cut_ = start + static_cast<off_t>(mark);
    file.cut_tail_ = tail.substr(mark);
  }
  // A device (/dev/null, a terminal) has no size to go by.
  struct stat info {};
  const bool regular = fstat(file.fd_, &info) == 0 && S_ISREG(info.st_mode);
  file.holds_text_ = !regular || (mark == std::string::npos ? size : file.pending_cut_) > 0;
  return file;
}

TextFile TextFile::open_for_replacing(const std::string& name) {
  constexpr const char* WHAT = "create";
  check_name(name, WHAT);
  const std::string target = link_target(name);
  struct stat old {};
  const bool exists = lstat(target.c_str(), &old) == 0;
  if (!exists && errno != ENOENT) fail_on(name, WHAT, errno);
  if (exists) {
    if (S_ISDIR(old.st_mode)) fail_on(name, WHAT, EISDIR);
    if (!S_ISREG(old.st_mode)) fail_on(name, WHAT, "it is not a regular file");
    // The proof that the file may be written: opened as the create step would, not emptied.
    const int probe = open_retrying(target, O_WRONLY | O_NOCTTY);
    if (probe < 0) fail_on(name, WHAT, errno);
    ::close(probe);
  }

  // The name is known to the signal path before the file exists, so no moment is left in
  // which a signal could leave the file behind.
  std::string temporary;
  int fd = -1;
  for (int attempt = 0; fd < 0; ++attempt) {
    temporary = target + ".new-" + std::to_string(getpid());
    if (attempt > 0) temporary += "-" + std::to_string(attempt);
    remember_temporary(temporary);
    fd = open_retrying(temporary, O_WRONLY | O_CREAT | O_EXCL | O_APPEND);
    if (fd < 0 && (errno != EEXIST || attempt + 1 == MAX_TEMPORARY_TRIES)) {
      const int error = errno;
      forget_temporary();
      fail_on(name, WHAT, error);
    }
  }
  if (exists) {
    // Owner first: a change of owner may clear set-id bits that the mode then puts back.
    [[maybe_unused]] const int owned = fchown(fd, old.st_uid, old.st_gid);
    [[maybe_unused]] const int moded = fchmod(fd, old.st_mode & 07777);
  }
  TextFile file(fd, name);
  file.temporary_ = std::move(temporary);
  file.target_ = target;
  return file;
}

bool TextFile::was_deleted() const {
  struct stat info {};
  return fd_ >= 0 && fstat(fd_, &info) == 0 && info.st_nlink == 0;
}

void TextFile::fail(const char* what) const { fail_on(name_, what, errno); }

void TextFile::write(std::string_view text) { write_text(text, false); }

void TextFile::write_and_sync(std::string_view text) { write_text(text, true); }

void TextFile::write_text(std::string_view text, bool sync) {
  if (fd_ < 0) fail_on(name_, "write", "the file is not open");
  struct stat info {};
  if (fstat(fd_, &info) != 0) fail("write");
  const off_t before = info.st_size;

  // The cut at an end-of-file mark is made by the first write, unless the file has grown
  // since it was opened (the mark then no longer ends it).
  const bool cutting = pending_cut_ >= 0 && before == size_at_open_;
  if (cutting && ftruncate(fd_, pending_cut_) != 0) fail("write");
  std::string out;
  const off_t start = cutting ? pending_cut_ : before;
  char last = '\n';
  if (first_write_ && start > 0 && pread(fd_, &last, 1, start - 1) == 1 && last != '\n') {
    out = last == '\r' ? "\n" : "\r\n";  // a torn or hand-edited last line is ended first
  }
  out += text;

  const char* failed = !write_all(fd_, out) ? "write" : sync && sync_failed(fd_) ? "save" : nullptr;
  if (failed) {
    const int error = errno;
    if (cutting) {
      [[maybe_unused]] const int cut = ftruncate(fd_, pending_cut_);
      write_all(fd_, cut_tail_);
    } else {
      [[maybe_unused]] const int cut = ftruncate(fd_, before);
    }
    fail_on(name_, failed, error);
  }
  first_write_ = false;
  pending_cut_ = -1;
  cut_tail_.clear();
}

void TextFile::replace() {
  if (temporary_.empty()) fail_on(name_, "replace", "the file was not opened for replacing");
  if (fd_ >= 0 && sync_failed(fd_)) fail("save");
  ::close(fd_);
  fd_ = -1;
  if (std::rename(temporary_.c_str(), target_.c_str()) != 0) fail("replace");
  forget_temporary();
  temporary_.clear();
  close();
  sync_folder_of(target_, name_);
}

void TextFile::close() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (!temporary_.empty()) {
    forget_temporary();
    ::unlink(temporary_.c_str());  // unlink, never rmdir: only our own file goes
    temporary_.clear();
  }
  if (registered_) {
    open_files().erase(this);
    registered_ = false;
  }
}

void close_all_files() {
  const auto files = open_files();  // close() edits the set
  for (TextFile* file : files) file->close();
}

void remove_temporary_file_on_signal() {
  if (pending_temporary_set) {
    pending_temporary_set = 0;
    ::unlink(pending_temporary);
  }
}

}  // namespace spotentry
