#include "common/line_reader.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "common/files.h"
#include "common/text.h"

namespace spotentry {

namespace {

// Large enough that a 1 GB file takes a few thousand reads, small enough to stay in the
// processor's cache while its lines are looked at.
constexpr std::size_t BLOCK_SIZE = 256 * 1024;
constexpr std::size_t NONE = static_cast<std::size_t>(-1);

// Sixteen bytes compared at once in the compiler's vectors (SSE2, NEON or plain words): each
// line is looked at once for all three bytes that can end it, rather than once for each.
using Bytes16 = unsigned char __attribute__((vector_size(16)));

// The first of the sixteen bytes that is a CR, an LF or an end-of-file mark, or 16.
std::size_t first_special(const char* at) {
  Bytes16 bytes;
  std::memcpy(&bytes, at, sizeof bytes);
  const auto found = (bytes == '\n') | (bytes == '\r') | (bytes == END_OF_FILE_MARK);
  std::uint64_t halves[2];
  static_assert(sizeof found == sizeof halves);
  std::memcpy(halves, &found, sizeof halves);
  for (std::size_t half = 0; half < 2; ++half) {
    if (halves[half] == 0) continue;
    const int bits = std::endian::native == std::endian::little ? std::countr_zero(halves[half])
                                                                : std::countl_zero(halves[half]);
    return half * 8 + static_cast<std::size_t>(bits) / 8;
  }
  return sizeof bytes;
}

bool is_special(char byte) {
  return byte == '\n' || byte == '\r' || byte == END_OF_FILE_MARK;
}

bool is_padding(char byte) {
  return byte == END_OF_FILE_MARK || byte == '\0';
}

// Room for the longest line kept and a block after it, but no more than the bytes that may be
// read at all.
std::size_t capacity_for(const LineLimits& limits) {
  std::size_t capacity = std::max(BLOCK_SIZE, 2 * limits.max_line);
  if (limits.max_bytes < capacity) capacity = limits.max_bytes + 1;
  return std::max(capacity, limits.max_line + 2);
}

}  // namespace

LineReader::LineReader(int fd, const LineLimits& limits)
    : fd_(fd),
      limits_(limits),
      capacity_(capacity_for(limits)),
      // Not value-initialised: only the pages a read fills become resident.
      buffer_(new char[capacity_]) {
  // A hint only: a pipe or a device refuses it, and is read all the same.
  ::posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
}

LineReader::LineReader(int fd, const LineLimits& limits, const LineStart& start, FileSystem& files)
    : fd_(fd),
      files_(&files),
      read_at_(start.offset),
      limits_(limits),
      capacity_(capacity_for(limits)),
      buffer_(new char[capacity_]),
      started_(start.offset != 0),
      number_(start.number - 1),
      line_offset_(start.offset) {}

bool LineReader::fill() {
  if (at_file_end_) return false;
  // The unfinished line moves to the start: its first max_line bytes, then whatever of it has
  // not been looked at yet. What lies between has no line end and is passed over.
  const std::size_t seen = scan_ - begin_;
  const std::size_t keep = std::min(seen, limits_.max_line);
  dropped_ += seen - keep;
  std::memmove(buffer_.get(), buffer_.get() + begin_, keep);
  std::memmove(buffer_.get() + keep, buffer_.get() + scan_, end_ - scan_);
  end_ = keep + (end_ - scan_);
  begin_ = 0;
  scan_ = keep;

  std::size_t wanted = capacity_ - end_;
  // One byte past the limit shows whether more follows.
  if (limits_.max_bytes != SIZE_MAX) wanted = std::min(wanted, limits_.max_bytes + 1 - bytes_read_);
  ssize_t got;
  do {
    got = read_at_ ? files_->pread(fd_, buffer_.get() + end_, wanted, static_cast<off_t>(*read_at_))
                   : ::read(fd_, buffer_.get() + end_, wanted);
  } while (got < 0 && errno == EINTR);
  if (got < 0) throw FileError(std::strerror(errno));
  if (read_at_) *read_at_ += static_cast<std::uint64_t>(got);
  if (got == 0) {
    at_file_end_ = true;
    return false;
  }
  std::size_t taken = static_cast<std::size_t>(got);
  bytes_read_ += taken;
  if (bytes_read_ > limits_.max_bytes) {
    taken -= bytes_read_ - limits_.max_bytes;
    cut_short_ = true;
    at_file_end_ = true;
  }
  end_ += taken;
  return taken > 0;
}

inline std::size_t LineReader::next_special(std::size_t from) const {
  const char* bytes = buffer_.get();
  for (; from + sizeof(Bytes16) <= end_; from += sizeof(Bytes16)) {
    const std::size_t found = first_special(bytes + from);
    if (found < sizeof(Bytes16)) return from + found;
  }
  while (from < end_ && !is_special(bytes[from])) ++from;
  return from;
}

void LineReader::skip_byte_order_mark() {
  while (end_ < UTF8_BYTE_ORDER_MARK.size() && fill()) {
  }
  if (std::string_view(buffer_.get(), end_).starts_with(UTF8_BYTE_ORDER_MARK)) {
    begin_ = scan_ = UTF8_BYTE_ORDER_MARK.size();
    line_offset_ = UTF8_BYTE_ORDER_MARK.size();
  }
}

void LineReader::give(Line& line, std::size_t length, std::size_t next_begin) {
  line.number = ++number_;
  line.text = std::string_view(buffer_.get() + begin_, std::min(length, limits_.max_line));
  line.too_long = length > limits_.max_line;
  line.offset = line_offset_;
  line_offset_ += next_begin - begin_ + dropped_;
  line.end = line_offset_;
  begin_ = scan_ = next_begin;
}

bool LineReader::read_line(Line& line) {
  if (!started_) {
    started_ = true;
    skip_byte_order_mark();
  }
  dropped_ = 0;
  std::size_t mark = NONE;  // where a run of marks and NUL bytes began, counted in the line
  for (;;) {
    if (mark != NONE) {
      // Past the padding: text after it makes it part of the line.
      std::size_t after = scan_;
      while (after < end_ && is_padding(buffer_[after])) ++after;
      scan_ = after;
      if (after < end_) {
        mark = NONE;
      } else {
        if (fill()) continue;
        if (cut_short_) {
          // The byte limit fell in the padding, and text may follow it: the line runs to the
          // limit, as one without a mark would, so it counts whatever the padding's length.
          give(line, end_ - begin_ + dropped_, end_);
          return true;
        }
        // Only padding follows: the file ends at the mark.
        if (mark == 0) {
          begin_ = scan_ = end_;
          return false;
        }
        give(line, mark, end_);
        return true;
      }
    }
    const std::size_t at = next_special(scan_);
    if (at == end_) {
      scan_ = end_;
      if (fill()) continue;
      const std::size_t length = end_ - begin_ + dropped_;
      if (length == 0) return false;
      give(line, length, end_);
      return true;
    }
    const char byte = buffer_[at];
    if (byte == '\n') {
      give(line, at - begin_ + dropped_, at + 1);
      return true;
    }
    if (byte == '\r') {
      if (at + 1 == end_ && !at_file_end_) {
        scan_ = at;  // an LF may come with the next read
        fill();
        continue;
      }
      const bool lf_follows = at + 1 < end_ && buffer_[at + 1] == '\n';
      give(line, at - begin_ + dropped_, at + (lf_follows ? 2 : 1));
      return true;
    }
    if (limits_.end_mark == EndMark::ENDS_TEXT) {
      end_ = at;
      at_file_end_ = true;
      scan_ = at;
      continue;
    }
    mark = at - begin_ + dropped_;
    scan_ = at + 1;
  }
}

bool LineReader::next(Line& line) {
  if (peeked_) {
    peeked_ = false;
    line = peeked_line_;
    return peeked_found_;
  }
  return read_line(line);
}

bool LineReader::at_end() {
  if (!peeked_) {
    peeked_found_ = read_line(peeked_line_);
    peeked_ = true;
  }
  return !peeked_found_;
}

}  // namespace spotentry
