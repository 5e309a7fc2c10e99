/*
 * Checks the text helpers against tables of inputs and expected results. read_integer() is
 * lenient: it takes the number a text begins with, gives 0 when there is none, and gives nothing
 * when the rounded value leaves the 16-bit range. is_number_text() is strict and judges the whole
 * text, while format_number() goes the other way and lays a number into a template.
 */
#include "common/text.h"

#include <gtest/gtest.h>

#include <optional>

namespace spotentry {
namespace {

TEST(TrimAndUpperCase, TouchOnlyBlanksAndLetters) {
  EXPECT_EQ(trim("  ab c  "), "ab c");
  EXPECT_EQ(trim("\tab\t"), "\tab\t");  // only code 32 is a blank
  EXPECT_EQ(trim("    "), "");
  EXPECT_EQ(trim_right("  ab c  "), "  ab c");
  EXPECT_EQ(trim_right("   "), "");
  // The byte \xe4 stays as it is while the z after it changes; the escape ends there because z is
  // no hex digit.
  EXPECT_EQ(upper_case("see r dum-1 \xe4z"), "SEE R DUM-1 \xe4Z");
}

struct IntegerCase {
  const char* text;
  std::optional<int> expected;  // nothing: outside the 16-bit range
};

class ReadInteger : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(ReadInteger, ReadsTheNumberTheTextBeginsWith) {
  const auto& c = GetParam();
  const auto got = read_integer(c.text);
  if (c.expected) {
    ASSERT_TRUE(got.has_value()) << c.text;
    EXPECT_EQ(*got, *c.expected) << c.text;
  } else {
    // The message reads *got when this check fails, and then there is a value to read.
    EXPECT_FALSE(got.has_value()) << c.text << " gave " << *got;
  }
}

// Rounding comes before the range check: 32767.5 lies halfway, goes to the even 32768 and is out
// of range, while -32768.5 goes to the even -32768 and fits. An exponent is applied before
// rounding too, so 25D-1 is 2.5 and gives 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadInteger,
    ::testing::Values(
        // Not a number at the start: 0.
        IntegerCase{"", 0}, IntegerCase{"abc", 0}, IntegerCase{"-", 0}, IntegerCase{".", 0},
        IntegerCase{"E5", 0}, IntegerCase{"x12", 0},
        // Leading blanks, tabs and line feeds; the first character that cannot continue ends it.
        IntegerCase{"  \t\n 42", 42}, IntegerCase{"7x", 7}, IntegerCase{"12 34", 12},
        IntegerCase{"+15", 15}, IntegerCase{"-3", -3}, IntegerCase{"1.4", 1},
        // Half to even.
        IntegerCase{"2.5", 2}, IntegerCase{"3.5", 4}, IntegerCase{"12.5", 12},
        IntegerCase{"13.5", 14}, IntegerCase{"0.5", 0}, IntegerCase{"1.5", 2},
        IntegerCase{"-2.5", -2}, IntegerCase{"-3.5", -4}, IntegerCase{"2.50001", 3},
        IntegerCase{"31.5", 32}, IntegerCase{".5", 0}, IntegerCase{".51", 1},
        IntegerCase{"0.05", 0}, IntegerCase{"2.4999999999999999999", 2},
        // Exponents E and D, either case.
        IntegerCase{"1E2", 100}, IntegerCase{"1.5e1", 15}, IntegerCase{"25D-1", 2},
        IntegerCase{"35d-1", 4}, IntegerCase{"5E", 5}, IntegerCase{"5E+", 5},
        IntegerCase{"3E-99999999999999", 0}, IntegerCase{"0E99999999999", 0},
        // The edges of the 16-bit range, and beyond it.
        IntegerCase{"32767", 32767}, IntegerCase{"-32768", -32768}, IntegerCase{"32767.4", 32767},
        IntegerCase{"32767.5", std::nullopt}, IntegerCase{"32768", std::nullopt},
        IntegerCase{"-32769", std::nullopt}, IntegerCase{"-32768.5", -32768},
        IntegerCase{"100000", std::nullopt}, IntegerCase{"1E99999999999", std::nullopt},
        IntegerCase{"00000000000000000000012", 12},
        IntegerCase{"99999999999999999999999999", std::nullopt}));

TEST(IsNumberText, WholeNumbersWithSignAndDecimalPointOnly) {
  for (const char* number : {"0", "19", "-3", "+15", "12.5", ".5", "5.", "00012"}) {
    EXPECT_TRUE(is_number_text(number)) << number;
  }
  // "l9" begins with a letter l and "1O" ends in a letter O. read_integer() would still make 1 of
  // "1O" and 12 of "12 ", so it cannot stand in for this check.
  for (const char* other :
       {"", "l9", "7x", "1O", "-", ".", "+.", "1E2", " 12", "12 ", "1.2.3", "--1", "\x1b"}) {
    EXPECT_FALSE(is_number_text(other)) << other;
  }
}

struct FormatCase {
  long value;
  const char* number_template;
  const char* expected;
};

class FormatNumber : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatNumber, LaysTheNumberIntoTheTemplate) {
  const auto& c = GetParam();
  EXPECT_EQ(format_number(c.value, c.number_template), c.expected);
}

// Each # is one place, the sign takes one as well, and the blanks around them are kept. So -999
// fills "####", but -1000 needs five places and comes out whole behind a %, which makes the text
// two characters longer than its template.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatNumber,
    ::testing::Values(FormatCase{7, "  ##  ", "   7  "}, FormatCase{31, "  ##  ", "  31  "},
                      FormatCase{3, "  ### ", "    3 "}, FormatCase{999, "  ### ", "  999 "},
                      FormatCase{1234, "  ### ", "  %1234 "}, FormatCase{-3, "##### ", "   -3 "},
                      FormatCase{-1, "##### ", "   -1 "}, FormatCase{32767, "##### ", "32767 "},
                      FormatCase{-32768, "##### ", "%-32768 "},
                      FormatCase{10000, " #### ", " %10000 "}, FormatCase{-999, " #### ", " -999 "},
                      FormatCase{-1000, " #### ", " %-1000 "}, FormatCase{5, "##", " 5"},
                      FormatCase{10, "##", "10"}, FormatCase{100, "##", "%100"}));

}  // namespace
}  // namespace spotentry
