// JSON string literals.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace spotentry::analysis {

// Appends `text` as a JSON string, quotes included: quote, backslash and the control
// characters escaped, and any byte that is not valid UTF-8 replaced by U+FFFD, so the result is
// always valid JSON in valid UTF-8.
void append_json_string(std::string& out, std::string_view text);

std::string json_string(std::string_view text);

// The bytes a JSON string holds as they are, with no escape and no UTF-8 sequence to check:
// printable ASCII other than the quote and the backslash.
inline constexpr std::array<bool, 256> JSON_PLAIN = [] {
  std::array<bool, 256> table{};
  for (int byte = 0x20; byte < 0x7F; ++byte) table[byte] = byte != '"' && byte != '\\';
  return table;
}();

inline bool is_plain_json(char c) {
  return JSON_PLAIN[static_cast<unsigned char>(c)];
}

// Appends `value` in the fewest decimals that read back as the same number, never with an
// exponent: "12.5", "120", "0.0001". `value` must be finite.
void append_json_number(std::string& out, double value);
// The same as a text, or null.
std::string json_number(const std::optional<double>& value);

}  // namespace spotentry::analysis
