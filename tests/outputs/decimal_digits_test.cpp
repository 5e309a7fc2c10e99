#include "outputs/decimal_digits.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace spotentry::analysis {
namespace {

TEST(DecimalDigits, WriteNumberWritesTheDigitsOfAnyLong) {
  for (const long value : {0L, 7L, 9L, 10L, 42L, 99L, 100L, 305L, 999L, 1000L, 123456789L, -1L,
                           -999L, LONG_MAX, LONG_MIN}) {
    char room[NUMBER_ROOM];
    char* end = write_number(room, value);
    EXPECT_EQ(std::string(room, end), std::to_string(value));
  }
}

// Counted up by one, through the nines that gain a digit, and any other step made again.
TEST(DecimalDigits, ARisingNumberIsCountedUpOrMadeAgain) {
  RisingNumber number;
  for (const long value : {0L, 1L, 2L, 9L, 10L, 11L, 99L, 100L, 101L, 99999L, 100000L, 100001L, 7L,
                           8L, -3L, -2L, LONG_MAX - 1, LONG_MAX, 5L}) {
    char room[NUMBER_ROOM];
    char* end = number.write(room, value);
    EXPECT_EQ(std::string(room, end), std::to_string(value));
  }
}

}  // namespace
}  // namespace spotentry::analysis
