// A key source that lets a test look at the screen each time the program waits for a key, that
// is, exactly what the observer sees before pressing it.
#pragma once

#include <functional>
#include <optional>
#include <utility>

#include "console/key_source.h"

namespace spotentry::testing {

class ObservingKeys : public KeySource {
 public:
  ObservingKeys(KeySource& keys, std::function<void()> observe)
      : keys_(keys), observe_(std::move(observe)) {}

  std::optional<Key> poll() override { return keys_.poll(); }
  std::vector<Key> discard_waiting() override { return keys_.discard_waiting(); }

  Key wait() override {
    observe_();
    return keys_.wait();
  }

 private:
  KeySource& keys_;
  std::function<void()> observe_;
};

}  // namespace spotentry::testing
