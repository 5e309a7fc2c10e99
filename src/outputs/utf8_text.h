// Text that must be valid UTF-8 on the way out (file names are bytes of any kind).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace spotentry::analysis {

// The text with every byte that does not belong to a well-formed UTF-8 sequence (overlong forms
// and surrogates included) replaced by U+FFFD.
std::string valid_utf8(std::string_view bytes);

// Appends the character `bytes` starts with when it is well-formed UTF-8, else U+FFFD; returns
// how many bytes it took (at least one). `bytes` must not be empty.
std::size_t append_utf8_character(std::string& out, std::string_view bytes);

}  // namespace spotentry::analysis
