#include "outputs/utf8_text.h"

#include "common/utf8.h"

namespace spotentry::analysis {

namespace {

constexpr std::string_view REPLACEMENT = "\xEF\xBF\xBD";

}  // namespace

std::string valid_utf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  while (!bytes.empty()) {
    const Utf8Character character = read_utf8(bytes);
    if (character.status != Utf8Character::Status::WHOLE) {
      out += REPLACEMENT;
      bytes.remove_prefix(1);
    } else {
      out += bytes.substr(0, character.length);
      bytes.remove_prefix(character.length);
    }
  }
  return out;
}

}  // namespace spotentry::analysis
