// Where keys come from: the terminal, or a key script in tests and replays.
#pragma once

#include <optional>
#include <stdexcept>

#include "console/keys.h"

namespace spotentry {

class KeySource {
 public:
  virtual ~KeySource() = default;
  // A key that is already waiting, or nothing; never blocks.
  virtual std::optional<Key> poll() = 0;
  // Blocks until a key arrives (without spinning).
  virtual Key wait() = 0;
};

// Thrown by a key script that has run out while the program waits for a key.
class KeyScriptExhausted : public std::runtime_error {
 public:
  KeyScriptExhausted() : std::runtime_error("the key script ran out") {}
};

}  // namespace spotentry
