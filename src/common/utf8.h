// Reading one UTF-8 character, for the key decoder (bytes as they arrive from the terminal) and
// for text that must leave the program as valid UTF-8.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace spotentry {

struct Utf8Character {
  enum class Status {
    WHOLE,      // a well-formed character of `length` bytes
    CUT_SHORT,  // well-formed so far, but the bytes end after `length` of them
    MALFORMED,  // the first `length` bytes are no character: a byte no character starts with
                // (1), the bytes before one that cannot continue it, or a whole sequence that
                // is overlong, a surrogate or beyond U+10FFFF
  };
  Status status;
  std::size_t length;
  char32_t code_point;  // WHOLE only
};

// The character at the start of `bytes` (not empty).
Utf8Character read_utf8(std::string_view bytes);

// The text with every byte that does not belong to a well-formed UTF-8 sequence (overlong forms
// and surrogates included) replaced by U+FFFD.
std::string valid_utf8(std::string_view bytes);

// Appends the character `bytes` starts with when it is well-formed UTF-8, else U+FFFD; returns
// how many bytes it took (at least one). `bytes` must not be empty.
std::size_t append_utf8_character(std::string& out, std::string_view bytes);

}  // namespace spotentry
