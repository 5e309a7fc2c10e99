/*
 * Cuts a byte stream into lines. next() copies runs of bytes from the buffer into the caller's
 * SourceLine, and fill() loads another block when pos_ reaches end_. A byte 26 goes to
 * mark_ends_file(), which reads past the padding to tell the end of the file from more text.
 */
#include "reading/line_source.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "common/files.h"
#include "common/text.h"

namespace spotentry::analysis {

namespace {

constexpr std::size_t BUFFER_SIZE = 65536;
constexpr char END_OF_FILE_MARK = 26;

bool is_padding(char byte) {
  return byte == END_OF_FILE_MARK || byte == '\0';
}

}  // namespace

LineSource::LineSource(std::FILE* file) : file_(file), buffer_(BUFFER_SIZE) {}

bool LineSource::fill() {
  if (at_end_) return false;
  pos_ = 0;
  end_ = std::fread(buffer_.data(), 1, buffer_.size(), file_);
  if (end_ == 0) {
    if (std::ferror(file_)) throw FileError(std::strerror(errno));
    at_end_ = true;
    return false;
  }
  return true;
}

int LineSource::peek() {
  if (pos_ == end_ && !fill()) return EOF;
  // Goes through unsigned char so that byte 255 comes back as 255 and not as EOF.
  return static_cast<unsigned char>(buffer_[pos_]);
}

void LineSource::add(SourceLine& line, char byte) {
  if (line.text.size() < MAX_LINE) {
    line.text += byte;
  } else {
    line.too_long = true;
  }
}

bool LineSource::mark_ends_file(SourceLine& line) {
  std::string padding;
  bool padding_cut = false;
  for (int c = peek(); c != EOF; c = peek()) {
    if (!is_padding(static_cast<char>(c))) {
      // Text goes on after the padding: the padding is part of this line.
      for (const char byte : padding) add(line, byte);
      if (padding_cut) line.too_long = true;
      return false;
    }
    // The padding is held back, at most MAX_LINE bytes of it, because it belongs to the line only
    // if text follows.
    if (padding.size() < MAX_LINE) {
      padding += static_cast<char>(c);
    } else {
      padding_cut = true;
    }
    ++pos_;
  }
  at_end_ = true;
  return true;
}

void LineSource::skip_byte_order_mark() {
  if (peek() == EOF) return;
  const std::string_view start(buffer_.data() + pos_, end_ - pos_);
  if (start.starts_with(UTF8_BYTE_ORDER_MARK)) pos_ += UTF8_BYTE_ORDER_MARK.size();
}

bool LineSource::next(SourceLine& line) {
  line.text.clear();
  line.too_long = false;
  if (number_ == 0) skip_byte_order_mark();
  if (peek() == EOF) return false;
  if (peek() == END_OF_FILE_MARK && mark_ends_file(line)) return false;
  line.number = ++number_;
  for (;;) {
    if (pos_ == end_ && !fill()) break;
    const char* start = buffer_.data() + pos_;
    const std::size_t available = end_ - pos_;
    const void* newline = std::memchr(start, '\n', available);
    const std::size_t run =
        newline ? static_cast<std::size_t>(static_cast<const char*>(newline) - start) : available;
    const void* mark = std::memchr(start, END_OF_FILE_MARK, run);
    const std::size_t plain =
        mark ? static_cast<std::size_t>(static_cast<const char*>(mark) - start) : run;

    // With 65,530 bytes kept and a run of 10, room is 6: six bytes are added, the line is marked
    // too long, and pos_ still moves on by 10.
    const std::size_t room = MAX_LINE - std::min(MAX_LINE, line.text.size());
    line.text.append(start, std::min(plain, room));
    if (plain > room) line.too_long = true;
    pos_ += plain;

    if (mark) {
      if (mark_ends_file(line)) break;
      // Reading ahead may have refilled the buffer, so the pointers found above no longer hold and
      // the search starts again.
      continue;
    }
    if (newline) {
      ++pos_;
      // Tested on the text and not on the buffer, since the CR may have come with the block
      // before.
      if (!line.text.empty() && line.text.back() == '\r' && !line.too_long) line.text.pop_back();
      return true;
    }
  }
  // The last line had no line end. A CR there is only a line end cut short.
  if (!line.text.empty() && line.text.back() == '\r' && !line.too_long) line.text.pop_back();
  return true;
}

}  // namespace spotentry::analysis
