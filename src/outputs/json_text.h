// JSON string literals.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace spotentry::analysis {

// Appends `text` as a JSON string, quotes included: quote, backslash and the control
// characters escaped, and any byte that is not valid UTF-8 replaced by U+FFFD, so the result is
// always valid JSON in valid UTF-8.
void append_json_string(std::string& out, std::string_view text);

std::string json_string(std::string_view text);

// A number with the fewest decimals that read back as the same number ("12.5", "120", "0.1"),
// or null. Written with the C library rather than std::to_chars, whose floating-point code would
// bring the math library into the program (docs/performance.md); the numeric locale is always
// "C" here.
std::string json_number(const std::optional<double>& value);

}  // namespace spotentry::analysis
