#include "common/text.h"

#include <algorithm>

namespace spotentry {

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

std::string trim(std::string_view text) {
  return std::string(trimmed(text));
}

std::string trim_right(std::string_view text) {
  return std::string(text.substr(0, text.find_last_not_of(' ') + 1));
}

void append_escape(std::string& out, unsigned char byte) {
  static constexpr char HEX[] = "0123456789abcdef";
  out += "\\x";
  out += HEX[byte >> 4];
  out += HEX[byte & 15];
}

std::string visible_text(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 32 || byte > 126) {
      append_escape(out, byte);
    } else {
      out += c;
    }
  }
  return out;
}

bool is_letters_and_digits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) {
    return is_digit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  });
}

std::string upper_case(std::string_view text) {
  std::string result(text);
  for (char& c : result) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return result;
}

bool is_number_text(std::string_view text) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  bool any_digit = false;
  for (; i < text.size() && is_digit(text[i]); ++i) any_digit = true;
  if (i < text.size() && text[i] == '.') ++i;
  for (; i < text.size() && is_digit(text[i]); ++i) any_digit = true;
  return any_digit && i == text.size();
}

std::optional<std::int16_t> read_integer(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n')) ++i;

  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }

  // The number is held exactly as its significant digits and a power of ten, so rounding a
  // half to even is decided on the digits themselves and no size of exponent can overflow.
  std::string digits;
  long point_shift = 0;  // how many of the collected digits lie right of the decimal point
  bool any_digit = false;
  for (; i < text.size() && is_digit(text[i]); ++i) {
    any_digit = true;
    if (!digits.empty() || text[i] != '0') digits += text[i];
  }
  if (i < text.size() && text[i] == '.') {
    ++i;
    for (; i < text.size() && is_digit(text[i]); ++i) {
      any_digit = true;
      if (!digits.empty() || text[i] != '0') digits += text[i];
      ++point_shift;
    }
  }
  if (!any_digit) return 0;

  long exponent = 0;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    std::size_t j = i + 1;
    bool exponent_negative = false;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
      exponent_negative = text[j] == '-';
      ++j;
    }
    for (; j < text.size() && is_digit(text[j]); ++j) {
      // Beyond a million the answer no longer changes: every digit is shifted out or in.
      exponent = std::min(exponent * 10 + (text[j] - '0'), 1'000'000L);
    }
    if (exponent_negative) exponent = -exponent;
  }

  // digits holds the significant digits without leading zeros, worth digits x 10^(exponent -
  // point_shift). Trailing zeros do not change the value; drop them to keep the string short.
  while (!digits.empty() && digits.back() == '0') {
    digits.pop_back();
    ++exponent;
  }
  if (digits.empty()) return 0;
  const long scale = exponent - point_shift;
  const long integer_digits = static_cast<long>(digits.size()) + scale;
  if (integer_digits > 6) return std::nullopt;  // at least 100000: outside the 16-bit range

  long whole = 0;
  for (long k = 0; k < integer_digits; ++k) {
    whole = whole * 10 + (k < static_cast<long>(digits.size()) ? digits[k] - '0' : 0);
  }
  // The fraction is the rest of the digits, preceded by -integer_digits zeros when negative.
  const long fraction_start = std::max(0L, integer_digits);
  if (fraction_start < static_cast<long>(digits.size()) && integer_digits >= 0) {
    const char first = digits[fraction_start];
    const bool more = fraction_start + 1 < static_cast<long>(digits.size());
    if (first > '5' || (first == '5' && more) || (first == '5' && !more && whole % 2 == 1)) {
      ++whole;
    }
  }
  // A number below 0.5 (integer_digits < 0, or == 0 with a fraction under a half) rounds to 0,
  // which the branch above already leaves: whole is 0 and no digit is looked at when
  // integer_digits < 0.
  const long value = negative ? -whole : whole;
  if (value < -32768 || value > 32767) return std::nullopt;
  return static_cast<std::int16_t>(value);
}

std::string format_number(long value, std::string_view number_template) {
  const auto run_start = number_template.find('#');
  if (run_start == std::string_view::npos) return std::string(number_template);
  auto run_end = number_template.find_first_not_of('#', run_start);
  if (run_end == std::string_view::npos) run_end = number_template.size();
  const std::size_t width = run_end - run_start;

  std::string number = std::to_string(value);
  std::string field;
  if (number.size() > width) {
    field = "%" + number;
  } else {
    field = std::string(width - number.size(), ' ') + number;
  }
  return std::string(number_template.substr(0, run_start)) + field +
         std::string(number_template.substr(run_end));
}

}  // namespace spotentry
