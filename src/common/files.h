// The file layer: text files opened for reading (their lines read with common/line_reader.h),
// writing, appending or replacing. Every failure is a FileError whose message names the file and the system's reason.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace spotentry {

class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "cannot WHAT NAME: REASON", the name shown as it may safely be put on a terminal.
FileError file_error(const std::string& name, const char* what, const std::string& reason);

class TextFile {
 public:
  // An end-of-file mark (byte 26) this close to the end of a file cuts it off when the file is
  // appended to, whatever follows the mark; the readers of a report (common/line_reader.h) read
  // a mark that text follows as a byte of its line.
  static constexpr long END_MARK_WINDOW = 128;

  TextFile() = default;
  TextFile(TextFile&& other) noexcept;
  TextFile& operator=(TextFile&& other) noexcept;
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;
  ~TextFile();

  static TextFile open_for_reading(const std::string& name);
  // Creates the file, or empties it when it exists.
  static TextFile open_for_writing(const std::string& name);
  // Creates the file when missing and puts its new folder entry on the disk. An existing file
  // is left as it is until the first write: that write starts at the first end-of-file mark
  // within the last 128 bytes (what follows the mark goes), and begins with a line end when the
  // text before it does not end with one.
  static TextFile open_for_appending(const std::string& name);
  // A new version of `name`, written under a unique temporary name beside it (beside the file
  // it points to, when `name` is a symbolic link) and put in its place by replace(). Fails at
  // once when `name` could not be replaced: a folder, anything but a regular file, a file that
  // does not open for writing. The new file gets the old one's owner and permission bits.
  // Messages name `name`. The temporary file goes with close(), and with a signal that ends the
  // program (see remove_temporary_file_on_signal); one replacement at a time.
  static TextFile open_for_replacing(const std::string& name);

  bool is_open() const { return fd_ >= 0; }
  int descriptor() const { return fd_; }
  const std::string& name() const { return name_; }
  // For a file opened for appending: no text stands before the place the first write goes.
  bool holds_no_text() const { return !holds_text_; }
  // Whether the file has lost its last name (it, or its folder, was deleted).
  bool was_deleted() const;

  // Writes the text (one system call unless the system takes only part of it). When the system
  // refuses any of it, the file is cut back to what it held before and FileError thrown: a
  // failed write never leaves part of its text behind.
  void write(std::string_view text);
  // The same, and the text is put on the disk before it returns; a failure to do so also cuts
  // the text off again.
  void write_and_sync(std::string_view text);
  // For a file opened for replacing: puts it on the disk, closes it, renames it over the file it
  // replaces and puts the folder entry on the disk.
  void replace();
  void close();

 private:
  TextFile(int fd, std::string name);
  void write_text(std::string_view text, bool sync);
  [[noreturn]] void fail(const char* what) const;

  int fd_ = -1;
  std::string name_;
  bool registered_ = false;
  // Appending: the cut at the end-of-file mark waits for the first write.
  bool first_write_ = true;
  bool holds_text_ = false;
  off_t size_at_open_ = 0;
  off_t pending_cut_ = -1;  // where the first write starts, when a mark stands there
  std::string cut_tail_;    // the bytes from the mark on, put back if that write fails
  // Replacing: the temporary file and the file it goes over.
  std::string temporary_;
  std::string target_;

  friend void close_all_files();
};

// Writes all of `text` to `fd`, again after an interrupted or partial write; false (with errno)
// when the system refuses. Safe in a signal handler.
bool write_all(int fd, std::string_view text);

// Closes every file that is open (removing the temporary file of a replacement under way).
void close_all_files();

// Removes the temporary file of a replacement under way. Safe in a signal handler.
void remove_temporary_file_on_signal();

}  // namespace spotentry
