/*
 * Decodes UTF-8 a character at a time and copies text with U+FFFD in place of what does not
 * decode. The copying loop advances by what each decoding step took, at least one byte, so it
 * ends.
 */
#include "common/utf8.h"

namespace spotentry {

Utf8Character read_utf8(std::string_view bytes) {
  using Status = Utf8Character::Status;
  const auto lead = static_cast<unsigned char>(bytes[0]);
  if (lead < 0x80) return {Status::WHOLE, 1, lead};
  std::size_t length;
  char32_t code_point;
  char32_t smallest;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, code_point = lead & 0x1F, smallest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, code_point = lead & 0x0F, smallest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, code_point = lead & 0x07, smallest = 0x10000;
  } else {
    return {Status::MALFORMED, 1, 0};
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (i >= bytes.size()) return {Status::CUT_SHORT, i, 0};
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if ((byte & 0xC0) != 0x80) return {Status::MALFORMED, i, 0};
    code_point = (code_point << 6) | (byte & 0x3F);
  }
  const bool surrogate = code_point >= 0xD800 && code_point <= 0xDFFF;
  // E0 80 80 has the right shape but decodes to 0, below 0x800, so it is refused as overlong; ED
  // A0 80 gives 0xD800, a surrogate.
  if (code_point < smallest || surrogate || code_point > 0x10FFFF) {
    return {Status::MALFORMED, length, 0};
  }
  return {Status::WHOLE, length, code_point};
}

namespace {

constexpr std::string_view REPLACEMENT = "\xEF\xBF\xBD";

}  // namespace

std::size_t append_utf8_character(std::string& out, std::string_view bytes) {
  const Utf8Character character = read_utf8(bytes);
  if (character.status != Utf8Character::Status::WHOLE) {
    out += REPLACEMENT;
    // One byte, not character.length: the bytes after a bad lead are tried afresh, so E2 82 41
    // gives two U+FFFD and then A.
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

}  // namespace spotentry
