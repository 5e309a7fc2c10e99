/*
 * Turns bytes of any kind into well-formed UTF-8 by taking one character at a time off the front
 * until none are left.
 */
#include "outputs/utf8_text.h"

#include "common/utf8.h"

namespace spotentry::analysis {

namespace {

constexpr std::string_view REPLACEMENT = "\xEF\xBF\xBD";

}  // namespace

std::size_t append_utf8_character(std::string& out, std::string_view bytes) {
  const Utf8Character character = read_utf8(bytes);
  if (character.status != Utf8Character::Status::WHOLE) {
    out += REPLACEMENT;
    // Passing over one byte only keeps a good character right behind it: FF 41 gives U+FFFD, then
    // "A".
    return 1;
  }
  out += bytes.substr(0, character.length);
  return character.length;
}

std::string valid_utf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  while (!bytes.empty()) bytes.remove_prefix(append_utf8_character(out, bytes));
  return out;
}

}  // namespace spotentry::analysis
