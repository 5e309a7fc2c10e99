// Where keys come from: the terminal, or a key script in tests and replays.
#pragma once

#include <optional>
#include <stdexcept>
#include <vector>

#include "console/keys.h"

namespace spotentry {

class KeySource {
 public:
  virtual ~KeySource() = default;
  // A key that is already waiting, or nothing; never blocks.
  virtual std::optional<Key> poll() = 0;
  // Blocks until a key arrives (without spinning).
  virtual Key wait() = 0;
  // Drops everything already waiting: whole keys, and also the first bytes of one still coming
  // (a lone Esc, the start of an escape sequence), which poll() does not count as a key yet.
  // A source that wraps another must hand this on to it rather than poll in a loop. Gives back
  // what it dropped, the first bytes of a key as the key they would make once no more come.
  virtual std::vector<Key> discard_waiting() = 0;
};

// Thrown by a key script that has run out while the program waits for a key.
class KeyScriptExhausted : public std::runtime_error {
 public:
  KeyScriptExhausted() : std::runtime_error("the key script ran out") {}
};

}  // namespace spotentry
