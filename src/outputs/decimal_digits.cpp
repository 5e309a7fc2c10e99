#include "outputs/decimal_digits.h"

#include <charconv>

namespace spotentry::analysis {

char* write_long(char* at, long value) {
  return std::to_chars(at, at + NUMBER_ROOM, value).ptr;
}

char* RisingNumber::write(char* at, long value) {
  if (value > 0 && value - 1 == last_) {
    // The nines at the end turn to zeros and the digit before them goes up; all nines gain a
    // digit: 1999 + 1 = 2000, 999 + 1 = 1000.
    std::size_t i = size_;
    while (i > 0 && digits_[i - 1] == '9') digits_[--i] = '0';
    if (i > 0) {
      ++digits_[i - 1];
    } else {
      digits_[0] = '1';
      digits_[size_++] = '0';
    }
  } else {
    size_ = static_cast<std::size_t>(write_long(digits_, value) - digits_);
  }
  last_ = value;
  std::memcpy(at, digits_, NUMBER_ROOM);
  return at + size_;
}

}  // namespace spotentry::analysis
