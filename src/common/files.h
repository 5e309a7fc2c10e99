// The file layer: text files opened for reading, writing or appending, one line at a time.
// Every failure is a FileError whose message names the file and the system's reason.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace spotentry {

class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TextFile {
 public:
  // A line longer than this is cut; the rest of it is passed over.
  static constexpr std::size_t MAX_LINE = 4096;
  // An end-of-file mark (byte 26) this close to the end of a file cuts it off.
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
  // Creates the file when missing. When an end-of-file mark stands within the last 128 bytes,
  // the file is cut at the first such mark, so that new text follows the text before it.
  static TextFile open_for_appending(const std::string& name);

  bool is_open() const { return fd_ >= 0; }
  const std::string& name() const { return name_; }

  // Reads one line without its line end (CR LF, or a lone LF). The text ends at an end-of-file
  // mark. Throws FileError when no line is left.
  std::string read_line();
  bool at_end();

  // Writes the text with one system call (repeated only if the system takes part of it) and
  // throws FileError when the system refuses any of it.
  void write(std::string_view text);
  // Asks the system to put what has been written on the disk.
  void sync();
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
  bool registered_ = false;

  friend void close_all_files();
};

// Closes every file that is open.
void close_all_files();

}  // namespace spotentry
