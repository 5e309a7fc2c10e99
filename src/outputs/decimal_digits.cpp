#include "outputs/decimal_digits.h"

#include <charconv>

namespace spotentry::analysis {

char* write_long(char* at, long value) {
  return std::to_chars(at, at + NUMBER_ROOM, value).ptr;
}

char* RisingNumber::write(char* at, long value) {
  if (value <= 0 || value - 1 != last_) {
    size_ = static_cast<std::size_t>(write_long(digits_, value) - digits_);
    last_ = value;
    std::memcpy(at, digits_, size_);
    return at + size_;
  }
  // The last number's digits are copied before any of them changes (a copy of bytes just stored
  // waits for them), then counted up in both places: the nines at the end turn to zeros and the
  // digit before them goes up; all nines gain a digit, as 999 + 1 = 1000.
  std::memcpy(at, digits_, NUMBER_ROOM);
  std::size_t i = size_;
  while (i > 0 && digits_[i - 1] == '9') {
    --i;
    digits_[i] = at[i] = '0';
  }
  if (i > 0) {
    at[i - 1] = ++digits_[i - 1];
  } else {
    digits_[0] = at[0] = '1';
    digits_[size_] = at[size_] = '0';
    ++size_;
  }
  last_ = value;
  return at + size_;
}

}  // namespace spotentry::analysis
