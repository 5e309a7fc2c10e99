/*
 * Writes strings and numbers as JSON text at the end of a caller's string. A string is taken as
 * runs of plain bytes, copied whole, with single characters between them that need an escape or a
 * UTF-8 check. The functions that return a string start from an empty one and call the appending
 * ones.
 */
#include "outputs/json_text.h"

#include <algorithm>
#include <charconv>

#include "common/utf8.h"

namespace spotentry::analysis {

namespace {

void append_escape(std::string& out, unsigned char byte) {
  static constexpr char HEX[] = "0123456789abcdef";
  switch (byte) {
    case '"':
      out += "\\\"";
      break;
    case '\\':
      out += "\\\\";
      break;
    case '\n':
      out += "\\n";
      break;
    case '\r':
      out += "\\r";
      break;
    case '\t':
      out += "\\t";
      break;
    default:
      out += "\\u00";
      out += HEX[byte >> 4];
      out += HEX[byte & 15];
  }
}

}  // namespace

void append_json_string(std::string& out, std::string_view text) {
  // The bytes a JSON string holds as they are are copied in runs.
  out += '"';
  for (;;) {
    const auto end =
        std::find_if_not(text.begin(), text.end(), [](char c) { return is_plain_json(c); });
    out.append(text.begin(), end);
    text.remove_prefix(static_cast<std::size_t>(end - text.begin()));
    if (text.empty()) break;
    const auto byte = static_cast<unsigned char>(text.front());
    if (byte >= 0x80) {
      text.remove_prefix(append_utf8_character(out, text));
    } else {
      append_escape(out, byte);
      text.remove_prefix(1);
    }
  }
  out += '"';
}

void append_json_number(std::string& out, double value) {
  // Room for the longest fixed form of a double: 309 digits before the point, or 324 after.
  char text[400];
  const auto [end, error] =
      std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
  // to_chars writes no closing zero, so the end it returns is what bounds the text.
  out.append(text, end);
}

std::string json_string(std::string_view text) {
  std::string out;
  append_json_string(out, text);
  return out;
}

std::string json_number(const std::optional<double>& value) {
  if (!value) return "null";
  std::string text;
  append_json_number(text, *value);
  return text;
}

}  // namespace spotentry::analysis
