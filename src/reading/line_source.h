// The lines of a report file, read through a fixed buffer so that a file of any size takes the
// same memory. A line ends with LF (a CR before it is dropped); an end-of-file mark (byte 26)
// followed by nothing but more marks and NUL bytes ends the file. A UTF-8 byte-order mark before
// the first line is passed over.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

namespace spotentry::analysis {

struct SourceLine {
  long number = 0;
  std::string text;       // without its line end; cut at MAX_LINE bytes
  bool too_long = false;  // the line had more than MAX_LINE bytes
};

class LineSource {
 public:
  static constexpr std::size_t MAX_LINE = 65536;

  explicit LineSource(std::FILE* file);
  // The next line, or false at the end of the file. Throws FileError on a read error.
  bool next(SourceLine& line);

 private:
  bool fill();
  int peek();
  void add(SourceLine& line, char byte);
  // At a mark: true when only padding follows it; otherwise the padding joins the line.
  bool mark_ends_file(SourceLine& line);
  // Before the first line: passes over a UTF-8 byte-order mark that an editor put there.
  void skip_byte_order_mark();

  std::FILE* file_;
  std::vector<char> buffer_;
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  bool at_end_ = false;
  long number_ = 0;
};

}  // namespace spotentry::analysis
