// Numbers written as decimal digits straight into an output's room.
#pragma once

#include <cstddef>
#include <cstring>

namespace spotentry::analysis {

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

// The digits of a number that mostly goes up by one from the last written (a line number),
// counted up from the last rather than made again.
class RisingNumber {
 public:
  // Writes `value`'s digits at `at`, which has NUMBER_ROOM bytes of room; returns their end.
  char* write(char* at, long value);

 private:
  long last_ = -1;
  std::size_t size_ = 0;
  char digits_[NUMBER_ROOM] = {};
};

}  // namespace spotentry::analysis
