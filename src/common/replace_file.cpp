#include "common/replace_file.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "common/file_steps.h"

namespace spotentry {

using file_steps::fail_on;

namespace {

constexpr const char* CREATING = "create";
constexpr int MAX_TEMPORARY_TRIES = 100;
constexpr mode_t NEW_FILE_MODE = 0666;  // less the umask

// The temporary files under way, for the signal path: fixed buffers and flags, nothing a
// handler cannot touch. A run has at most a report and a profile replacement at once.
constexpr int SIGNAL_SLOTS = 4;
char pending_names[SIGNAL_SLOTS][PATH_MAX];
volatile sig_atomic_t pending_set[SIGNAL_SLOTS] = {};

// The signals that end a program by default and that a handler can still clean up after.
constexpr int ENDING_SIGNALS[] = {SIGTERM, SIGINT,  SIGHUP,  SIGQUIT, SIGPIPE,
                                  SIGALRM, SIGUSR1, SIGUSR2, SIGXCPU};

void on_ending_signal(int signal_number) {
  remove_temporary_files_on_signal();
  signal(signal_number, SIG_DFL);
  raise(signal_number);  // blocked while the handler runs: it ends the program on return
}

// Each ending signal that still has its default action gets a handler that removes the
// temporary files first; a signal the program handles itself (the terminal's) is left to it.
void clean_up_on_ending_signals() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  for (const int s : ENDING_SIGNALS) {
    struct sigaction current {};
    if (sigaction(s, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) continue;
    struct sigaction action {};
    action.sa_handler = on_ending_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    sigaction(s, &action, nullptr);
  }
}

// The name is known to the signal path before the file exists, so no moment is left in which
// a signal could leave the file behind. -1 when every slot is taken or the name is too long: the
// file is then still removed on every path but a signal.
int remember_temporary(const std::string& path) {
  if (path.size() >= PATH_MAX) return -1;
  for (int slot = 0; slot < SIGNAL_SLOTS; ++slot) {
    if (pending_set[slot]) continue;
    std::memcpy(pending_names[slot], path.c_str(), path.size() + 1);
    pending_set[slot] = 1;
    return slot;
  }
  return -1;
}

void forget_temporary(int& slot) {
  if (slot >= 0) pending_set[slot] = 0;
  slot = -1;
}

}  // namespace

ReplaceFile::ReplaceFile(ReplaceFile&& other) noexcept {
  *this = std::move(other);
}

ReplaceFile& ReplaceFile::operator=(ReplaceFile&& other) noexcept {
  if (this == &other) return *this;
  discard();
  fd_ = std::exchange(other.fd_, -1);
  name_ = std::move(other.name_);
  target_ = std::move(other.target_);
  temporary_ = std::exchange(other.temporary_, {});
  signal_slot_ = std::exchange(other.signal_slot_, -1);
  files_ = other.files_;
  return *this;
}

ReplaceFile::~ReplaceFile() {
  discard();
}

ReplaceFile ReplaceFile::open(const std::string& name, Devices devices, FileSystem& files) {
  file_steps::check_name(name, CREATING);
  ReplaceFile file;
  file.files_ = &files;
  file.name_ = name;
  file.target_ = file_steps::link_target(files, name, CREATING);
  struct stat old {};
  const bool exists = files.lstat(file.target_, old) == 0;
  if (!exists && errno != ENOENT) fail_on(name, CREATING, errno);
  if (exists) {
    if (S_ISDIR(old.st_mode)) fail_on(name, CREATING, EISDIR);
    if (!S_ISREG(old.st_mode)) {
      if (devices == Devices::REFUSE) fail_on(name, CREATING, "it is not a regular file");
      file.fd_ = files.open(file.target_, O_WRONLY | O_NOCTTY, 0);
      if (file.fd_ < 0) fail_on(name, CREATING, errno);
      return file;
    }
    // The proof that the file may be written: opened as writing it would, not emptied.
    const int probe = files.open(file.target_, O_WRONLY | O_NOCTTY, 0);
    if (probe < 0) fail_on(name, CREATING, errno);
    files.close(probe);
  }

  clean_up_on_ending_signals();
  const std::string stem = file.target_ + ".new-" + std::to_string(getpid());
  for (int attempt = 0; file.fd_ < 0; ++attempt) {
    const std::string temporary = attempt == 0 ? stem : stem + "-" + std::to_string(attempt);
    file.signal_slot_ = remember_temporary(temporary);
    file.fd_ = files.open(temporary, O_RDWR | O_CREAT | O_EXCL | O_APPEND, NEW_FILE_MODE);
    if (file.fd_ >= 0) {
      file.temporary_ = temporary;
      break;
    }
    const int error = errno;
    forget_temporary(file.signal_slot_);
    if (error != EEXIST || attempt + 1 == MAX_TEMPORARY_TRIES) fail_on(name, CREATING, error);
  }
  if (exists) {
    // Owner first: a change of owner may clear set-id bits that the mode then puts back.
    [[maybe_unused]] const int owned = files.fchown(file.fd_, old.st_uid, old.st_gid);
    [[maybe_unused]] const int moded = files.fchmod(file.fd_, old.st_mode & 07777);
  }
  return file;
}

void ReplaceFile::write(std::string_view text) {
  if (fd_ < 0) fail_on(name_, "write", "the file is not open");
  if (!file_steps::write_whole(*files_, fd_, text)) fail_on(name_, "write", errno);
}

void ReplaceFile::lock_for_appending() {
  if (fd_ < 0) fail_on(name_, "write", "the file is not open");
  spotentry::lock_for_appending(fd_, name_, *files_);
}

void ReplaceFile::put_in_place() {
  if (fd_ < 0) fail_on(name_, "replace", "the file is not open");
  if (file_steps::sync_failed(*files_, fd_)) fail_on(name_, "save", errno);
  if (temporary_.empty()) return;  // written straight into a device
  if (files_->rename(temporary_, target_) != 0) fail_on(name_, "replace", errno);
  temporary_.clear();
  forget_temporary(signal_slot_);
  file_steps::sync_folder_of(*files_, target_, name_);
}

void ReplaceFile::commit() {
  put_in_place();
  const int fd = std::exchange(fd_, -1);
  if (files_->close(fd) != 0 && errno != EINTR) fail_on(name_, "save", errno);
}

AppendFile ReplaceFile::commit_keeping_open() {
  put_in_place();
  return AppendFile::adopt(std::exchange(fd_, -1), name_, *files_);
}

void ReplaceFile::discard() {
  if (fd_ >= 0) {
    files_->close(fd_);
    fd_ = -1;
  }
  if (!temporary_.empty()) {
    files_->unlink(temporary_);  // unlink, never rmdir: only our own file goes
    temporary_.clear();
  }
  forget_temporary(signal_slot_);
}

void remove_temporary_files_on_signal() {
  for (int slot = 0; slot < SIGNAL_SLOTS; ++slot) {
    if (!pending_set[slot]) continue;
    pending_set[slot] = 0;
    ::unlink(pending_names[slot]);
  }
}

}  // namespace spotentry
