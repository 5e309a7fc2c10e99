// A key script: the keys of a whole session written as text, for tests, benchmarks and replays
// of a bug report.
//
// Every byte stands for its own key, except:
//   <Name>     a named key: Enter, Esc, Up, Down, Left, Right, Home, End, Ins, Del, BS, Tab,
//              PgUp, PgDn, C-Left, C-Right, F1 to F10 (names in any letter case);
//   <lt>       a literal '<';
//   <#N>       the key with character code N (0..255); <#0,N> the extended key with scan code N;
//   <Ahead>    the next key was typed ahead: it is already waiting before the program asks;
//   line ends  (LF, and CR before it) are ignored, so a script can be laid out on lines.
// A key is otherwise "pressed" when the program waits for one.
#pragma once

#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "console/key_source.h"

namespace spotentry {

class KeyScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ScriptedKey {
  Key key;
  bool typed_ahead = false;
};

// Throws KeyScriptError for an unknown name or a '<' without its '>'.
std::vector<ScriptedKey> parse_key_script(std::string_view script);

class ScriptedKeys : public KeySource {
 public:
  explicit ScriptedKeys(std::string_view script);
  explicit ScriptedKeys(std::vector<ScriptedKey> keys);

  // Only a key marked as typed ahead is waiting before the program asks.
  std::optional<Key> poll() override;
  // The next key; throws KeyScriptExhausted when none is left.
  Key wait() override;
  // Drops the keys marked as typed ahead at the front.
  std::vector<Key> discard_waiting() override;

  std::size_t remaining() const { return keys_.size(); }

 private:
  std::deque<ScriptedKey> keys_;
};

}  // namespace spotentry
