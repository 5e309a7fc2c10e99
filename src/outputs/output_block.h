// One large block of output that a command's records are written straight into, and that goes
// to the output file whole each time it fills: a record costs no string of its own and the
// output is written in large pieces.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

#include "outputs/output_file.h"

namespace spotentry::analysis {

class OutputBlock {
 public:
  explicit OutputBlock(OutputFile& out, std::size_t size = 1 << 20);

  // Room for `size` more bytes at the end, where the caller writes them before it calls
  // advance(); the block goes out first when it has not that room left.
  char* room(std::size_t size) {
    if (static_cast<std::size_t>(end_ - at_) < size) make_room(size);
    return at_;
  }
  // The bytes up to `to`, within the room given, are written.
  void advance(char* to) { at_ = to; }
  // advance(to), then room(size): for a record that makes its room piece by piece.
  char* room_at(char* to, std::size_t size) {
    at_ = to;
    return room(size);
  }

  void put(std::string_view text) {
    std::memcpy(room(text.size()), text.data(), text.size());
    at_ += text.size();
  }

  // Hands what is written so far to the output file.
  void flush();

 private:
  void make_room(std::size_t size);

  OutputFile& out_;
  std::size_t size_;
  std::unique_ptr<char[]> block_;
  char* at_;
  char* end_;
};

// The room the digits and the sign of any long take.
inline constexpr std::size_t NUMBER_ROOM = 20;

// Writes `value`'s digits at `at`, which has NUMBER_ROOM bytes of room; returns their end.
char* write_long(char* at, long value);

// "00", "01" ... "99": two digits at a time.
inline constexpr char DIGIT_PAIRS[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

inline char* write_number(char* at, long value) {
  // The counts of a day are small: their digits are made here, any other number out of line.
  if (value < 0 || value > 999) return write_long(at, value);
  auto number = static_cast<unsigned>(value);
  if (number < 10) {
    *at = static_cast<char>('0' + number);
    return at + 1;
  }
  if (number >= 100) {
    *at++ = static_cast<char>('0' + number / 100);
    number %= 100;
  }
  std::memcpy(at, DIGIT_PAIRS + 2 * number, 2);
  return at + 2;
}

}  // namespace spotentry::analysis
