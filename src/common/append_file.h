// A report open for appending: each write lands whole after the text already there, or not at
// all. Its owner (the run) holds it from the header to the end of the run; closing is the
// destructor's job.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

#include "common/file_system.h"
#include "common/files.h"

namespace spotentry {

// The report is held by another run (see lock_for_appending).
class FileInUse : public FileError {
 public:
  explicit FileInUse(const FileError& error) : FileError(error) {}
};

class AppendFile {
 public:
  // An end-of-file mark (byte 26) this close to the end of a file cuts it off when the file is
  // appended to, whatever follows the mark; the readers of a report (common/line_reader.h) read
  // a mark that text follows as a byte of its line.
  static constexpr long END_MARK_WINDOW = 128;

  AppendFile() = default;
  AppendFile(AppendFile&& other) noexcept;
  AppendFile& operator=(AppendFile&& other) noexcept;
  AppendFile(const AppendFile&) = delete;
  AppendFile& operator=(const AppendFile&) = delete;
  ~AppendFile();

  // Creates the file when missing and puts its new folder entry on the disk, then takes the
  // lock (lock_for_appending; not on a device) before it looks at what the file holds, so that two
  // runs cannot both find it new and both write a header. An existing file is left as it is until
  // the first write: that write starts at the first end-of-file mark within the last 128 bytes
  // (what follows the mark goes), and begins with a line end when the text before it does not end
  // with one. Throws FileError "cannot open for appending NAME: ...", FileInUse when another
  // run holds the file.
  static AppendFile open(const std::string& name, FileSystem& files = system_files());
  // Takes over `fd`, a file open for reading and appending that stands under `name` (the
  // replacer hands over the file it has put in place this way).
  static AppendFile adopt(int fd, const std::string& name, FileSystem& files);

  bool is_open() const { return fd_ >= 0; }
  const std::string& name() const { return name_; }
  int descriptor() const { return fd_; }
  // No text stands before the place the first write goes.
  bool holds_no_text() const { return !holds_text_; }
  // Whether `name` still names this very file (same device and inode): false once it was
  // deleted, its folder removed, or another file put in its place.
  bool is_still_named() const;

  // Writes the text (one system call unless the system takes only part of it). When the system
  // refuses any of it, the file is cut back to what it held before and FileError thrown: a
  // failed write never leaves part of its text behind.
  void write(std::string_view text);
  // The same, and the text is put on the disk before it returns; a failure to do so also cuts
  // the text off again.
  void write_and_sync(std::string_view text);
  void close();

 private:
  AppendFile(int fd, std::string name, FileSystem& files);
  void find_first_write_place();
  void write_text(std::string_view text, bool sync);
  [[noreturn]] void fail(const char* what) const;

  int fd_ = -1;
  std::string name_;
  FileSystem* files_ = &system_files();
  // The cut at the end-of-file mark waits for the first write.
  bool first_write_ = true;
  bool holds_text_ = false;
  dev_t device_ = 0;  // the open file's identity, to tell whether the name still leads to it
  ino_t inode_ = 0;
  off_t size_at_open_ = 0;
  off_t pending_cut_ = -1;  // where the first write starts, when a mark stands there
  std::string cut_tail_;    // the bytes from the mark on, put back if that write fails
};

// Takes the lock a run holds on the report it appends to, so that a second run (or the run's
// own replacing file before it is put in place) is refused rather than interleaving days.
// Throws FileInUse "cannot open for appending NAME: another run has the file open" when another
// holder has it; a file system without locks passes. Every lock on a report goes through here.
void lock_for_appending(int fd, const std::string& name, FileSystem& files = system_files());

}  // namespace spotentry
