// Turns the bytes a terminal sends for the keys into the program's keys. One table holds the escape
// sequences of xterm, screen, tmux, rxvt and the linux console; anything else that starts with Esc
// is swallowed whole and becomes one key no field reacts to.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "console/keys.h"

namespace spotentry {

// A key that every field only rings the bell for: unknown escape sequences, Alt+key, modified
// keys the program has no use for, characters outside the PC character set.
// It is the PC's extended key 1, so a recording can hold it.
inline constexpr Key UNASSIGNED_KEY{
    static_cast<KeyCode>(static_cast<int>(KeyCode::OTHER_EXTENDED) + 1)};

class KeyDecoder {
 public:
  // `utf8`: the terminal sends characters above 127 as UTF-8 (otherwise each byte is a key).
  explicit KeyDecoder(bool utf8 = true) : utf8_(utf8) {}

  // Appends bytes as read from the terminal.
  void feed(std::string_view bytes) { buffer_.append(bytes); }

  // The next whole key. Without `input_idle`, bytes that may still grow into a longer key (a
  // lone Esc, half an escape sequence or of a UTF-8 character) wait for more; with it (no byte
  // has come for the Esc delay) they are taken as they stand: a lone Esc is the Esc key.
  std::optional<Key> next(bool input_idle = false);

  // Bytes are waiting that next() could not yet make into a key.
  bool incomplete() const { return !buffer_.empty(); }

  // Drops every waiting byte (keys typed while the program cannot take them).
  void clear() { buffer_.clear(); }

 private:
  bool utf8_;
  std::string buffer_;
};

}  // namespace spotentry
