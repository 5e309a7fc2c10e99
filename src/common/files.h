// The file layer's failures, and text files opened for reading (their lines read with
// common/line_reader.h). Every failure is a FileError whose message names the file and the
// system's reason. A report is appended to through common/append_file.h; every file written
// anew goes through common/replace_file.h.
#pragma once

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
  TextFile() = default;
  TextFile(TextFile&& other) noexcept;
  TextFile& operator=(TextFile&& other) noexcept;
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;
  ~TextFile();

  static TextFile open_for_reading(const std::string& name);

  bool is_open() const { return fd_ >= 0; }
  int descriptor() const { return fd_; }
  const std::string& name() const { return name_; }

  void close();

 private:
  TextFile(int fd, std::string name);

  int fd_ = -1;
  std::string name_;
};

// Writes all of `text` to `fd`, again after an interrupted or partial write; false (with errno)
// when the system refuses. Safe in a signal handler.
bool write_all(int fd, std::string_view text);

}  // namespace spotentry
