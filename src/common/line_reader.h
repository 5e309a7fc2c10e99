// The one reader of text files line by line: the profile, reports and reference series. It reads
// large blocks with read(2) and finds line ends sixteen bytes at a time, and hands each line out as
// a view into its buffer, so a file of any size is read in the same memory and no line is copied.
//
// A line ends in CR LF, a lone LF or a lone CR (an old editor's); the line end is not part of
// the text. A UTF-8 byte-order mark before the first line is passed over. How an end-of-file
// mark (byte 26) is read is the user's choice, named with its limits (EndMark).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "common/file_system.h"

namespace spotentry {

enum class EndMark {
  // The first mark ends the text, whatever follows it (rubbish an old editor left there).
  ENDS_TEXT,
  // A mark ends the file only when nothing but more marks and NUL bytes follow it; anywhere
  // else it is a byte of its line, so no line after a stray mark is lost.
  ENDS_PADDED_END,
};

// What a user reads: the longest line it keeps, how much of the file it reads at most, and how
// it reads an end-of-file mark.
struct LineLimits {
  std::size_t max_line;  // a longer line is cut here, the rest passed over
  // The reading stops here as at the end of the file, but for an end-of-file mark: padding up
  // to the limit may be followed by text, so the mark ends no line there.
  std::size_t max_bytes = SIZE_MAX;
  EndMark end_mark = EndMark::ENDS_PADDED_END;
};

struct Line {
  long number = 0;        // from 1
  std::string_view text;  // without its line end; valid until the reader's next call
  bool too_long = false;  // the line held more than max_line bytes; `text` has the first ones
  // Where the line stands in the file: its first byte, and the byte after its line end (where
  // the next line begins), so a user can put another line in its place byte for byte.
  std::uint64_t offset = 0;
  std::uint64_t end = 0;
};

// Where a reader of a part of a file starts: a line's first byte and that line's number, so the
// parts of one file can be read side by side and still number their lines as the file does.
struct LineStart {
  std::uint64_t offset = 0;
  long number = 1;
};

class LineReader {
 public:
  // Reads `fd` from where it stands; the caller keeps it open for the reader's life.
  LineReader(int fd, const LineLimits& limits);
  // Reads `fd` by position (files.pread) from `start`, leaving where it stands alone, so that
  // other readers may read the same file at once. A byte-order mark is looked for only at the
  // file's start.
  LineReader(int fd, const LineLimits& limits, const LineStart& start, FileSystem& files);
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // The next line, or false at the end of the text. Throws FileError with the system's reason
  // when a read fails.
  bool next(Line& line);
  // No line is left (reads ahead when it must; the next line stays valid for next()).
  bool at_end();
  // Bytes followed the first max_bytes, which were all that was read.
  bool cut_short() const { return cut_short_; }

 private:
  bool read_line(Line& line);
  // Reads more after what the buffer holds, keeping the unfinished line at its start; false when
  // nothing more comes.
  bool fill();
  // Where the next CR, LF or end-of-file mark stands at or after `from`, or end_.
  std::size_t next_special(std::size_t from) const;
  void skip_byte_order_mark();
  // Hands out the line that starts at begin_ and holds `length` bytes (those passed over
  // included); the next one starts at `next_begin`.
  void give(Line& line, std::size_t length, std::size_t next_begin);

  int fd_;
  FileSystem* files_ = nullptr;           // for a reader by position: what it reads through
  std::optional<std::uint64_t> read_at_;  // and where its next pread reads
  LineLimits limits_;
  std::size_t capacity_;
  std::unique_ptr<char[]> buffer_;
  std::size_t begin_ = 0;    // start of the line being read
  std::size_t scan_ = 0;     // how far it has been looked at
  std::size_t end_ = 0;      // end of the bytes read
  std::size_t dropped_ = 0;  // bytes of the line passed over beyond max_line
  bool started_ = false;
  bool at_file_end_ = false;
  bool cut_short_ = false;
  std::size_t bytes_read_ = 0;
  long number_ = 0;
  std::uint64_t line_offset_ = 0;  // in the file, of the line that starts at begin_
  // A line read ahead by at_end().
  bool peeked_ = false;
  bool peeked_found_ = false;
  Line peeked_line_;
};

}  // namespace spotentry
