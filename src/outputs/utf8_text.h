// Text that must be valid UTF-8 on the way out (file names are bytes of any kind).
#pragma once

#include <string>
#include <string_view>

namespace spotentry::analysis {

// The text with every byte that does not belong to a well-formed UTF-8 sequence (overlong forms
// and surrogates included) replaced by U+FFFD.
std::string valid_utf8(std::string_view bytes);

}  // namespace spotentry::analysis
