// The file layer's failures, and text files read one line at a time. Every failure is a
// FileError whose message names the file and the system's reason. A report is appended to
// through common/append_file.h; every file written anew goes through common/replace_file.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace spotentry {

class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  FileError(const std::string& message, std::string reason)
      : std::runtime_error(message), reason_(std::move(reason)) {}

  // The system's reason alone, for a caller that names the file in words of its own.
  const std::string& reason() const { return reason_; }

 private:
  std::string reason_;
};

// "cannot WHAT NAME: REASON", the name shown as it may safely be put on a terminal.
FileError file_error(const std::string& name, const char* what, const std::string& reason);

class TextFile {
 public:
  // A line longer than this is cut; the rest of it is passed over.
  static constexpr std::size_t MAX_LINE = 4096;

  TextFile() = default;
  TextFile(TextFile&& other) noexcept;
  TextFile& operator=(TextFile&& other) noexcept;
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;
  ~TextFile();

  static TextFile open_for_reading(const std::string& name);

  bool is_open() const { return fd_ >= 0; }
  const std::string& name() const { return name_; }

  // Reading stops after `bytes` bytes as at the end of the file; was_cut_short() then tells
  // whether more followed.
  void limit_reading(std::size_t bytes) { read_limit_ = bytes; }
  bool was_cut_short() const { return cut_short_; }

  // Reads one line without its line end (CR LF, or a lone LF). The text ends at an end-of-file
  // mark. Throws FileError when no line is left.
  std::string read_line();
  bool at_end();

  void close();

 private:
  TextFile(int fd, std::string name);
  bool fill_buffer();
  [[noreturn]] void fail(const char* what) const;

  int fd_ = -1;
  std::string name_;
  std::string buffer_;
  std::size_t buffer_pos_ = 0;
  bool end_seen_ = false;  // end of the data or an end-of-file mark was reached
  std::size_t read_limit_ = SIZE_MAX;
  std::size_t bytes_read_ = 0;
  bool cut_short_ = false;
};

// Writes all of `text` to `fd`, again after an interrupted or partial write; false (with errno)
// when the system refuses. Safe in a signal handler.
bool write_all(int fd, std::string_view text);

}  // namespace spotentry
