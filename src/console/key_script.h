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
// A zero byte is the key with character code 0, like <#0>.
// A key is otherwise "pressed" when the program waits for one.
//
// Scripts are decoded one key at a time as the program asks for keys, so a replay holds only a
// small buffer of the script however long it is (even an endless one such as /dev/zero).
#pragma once

#include <cstddef>
#include <optional>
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

// The script's file could not be read (the reason is in error_number).
class KeyScriptReadError : public KeyScriptError {
 public:
  explicit KeyScriptReadError(int error_number);
  // "cannot read the key script NAME: REASON", a folder named as one.
  std::string naming(const std::string& name) const;
  int error_number;
};

// The keys the notation names, with their names as a recording writes them (a script may write
// a name in any letter case); the parser and the recording share them.
struct KeyScriptName {
  std::string_view name;
  Key key;
};

inline const KeyScriptName KEY_SCRIPT_NAMES[] = {
    {"Enter", ENTER_KEY},
    {"Esc", ESC_KEY},
    {"BS", BACKSPACE_KEY},
    {"Tab", TAB_KEY},
    {"Up", UP_KEY},
    {"Down", DOWN_KEY},
    {"Left", LEFT_KEY},
    {"Right", RIGHT_KEY},
    {"Home", HOME_KEY},
    {"End", END_KEY},
    {"Ins", INSERT_KEY},
    {"Del", DELETE_KEY},
    {"PgUp", PAGE_UP_KEY},
    {"PgDn", PAGE_DOWN_KEY},
    {"C-Left", CTRL_LEFT_KEY},
    {"C-Right", CTRL_RIGHT_KEY},
};
// And the function keys <F1> to <F10>.
inline constexpr int KEY_SCRIPT_FUNCTION_KEYS = 10;

struct ScriptedKey {
  Key key;
  bool typed_ahead = false;
};

// Decodes the keys of a script in order, reading its text in pieces of a fixed size.
class KeyScriptReader {
 public:
  // A script held in memory.
  explicit KeyScriptReader(std::string_view text);
  // A script read from an open file as the keys are asked for; the caller keeps the descriptor
  // open for the reader's life and closes it.
  explicit KeyScriptReader(int fd);
  KeyScriptReader(const KeyScriptReader&) = delete;
  KeyScriptReader& operator=(const KeyScriptReader&) = delete;
  KeyScriptReader(KeyScriptReader&&) = default;
  KeyScriptReader& operator=(KeyScriptReader&&) = default;

  // The next key, or nothing at the end of the script. Throws KeyScriptError for an unknown
  // name or a '<' without its '>', KeyScriptReadError when the file cannot be read.
  std::optional<ScriptedKey> next();
  // How many keys are left, for tests: decodes the rest of a script held in memory (the keys
  // stay to be taken). Not for a script read from a file.
  std::size_t keys_left() const;

 private:
  static constexpr std::size_t BUFFER_SIZE = 4096;
  // The longest text between '<' and '>' worth reading on: longer is an unknown name.
  static constexpr std::size_t LONGEST_NAME = 32;

  // The next byte without taking it, or nothing at the end.
  std::optional<char> peek();

  std::string text_;      // a script held in memory, or the piece of the file read last
  int fd_ = -1;           // the file, when the script is read from one
  std::size_t next_ = 0;  // the next byte of text_
};

// Every key of a script at once, for tests and benchmarks.
// Throws KeyScriptError for an unknown name or a '<' without its '>'.
std::vector<ScriptedKey> parse_key_script(std::string_view script);

class ScriptedKeys : public KeySource {
 public:
  explicit ScriptedKeys(std::string_view script);
  explicit ScriptedKeys(KeyScriptReader reader);
  explicit ScriptedKeys(std::vector<ScriptedKey> keys);

  // Only a key marked as typed ahead is waiting before the program asks.
  std::optional<Key> poll() override;
  // The next key; throws KeyScriptExhausted when none is left, and KeyScriptError when the
  // script's next key is unreadable.
  Key wait() override;
  // Drops the keys marked as typed ahead at the front.
  std::vector<Key> discard_waiting() override;

  // How many keys are left, for tests: decodes the rest of a script given as text (the keys
  // stay to be taken). Not for a script read from a file.
  std::size_t remaining() const;

 private:
  // The next key without taking it, or nothing at the end.
  const std::optional<ScriptedKey>& peek();
  std::optional<Key> take();

  std::optional<KeyScriptReader> reader_;  // the keys of a script
  std::vector<ScriptedKey> listed_;        // or keys given as a list
  std::size_t next_listed_ = 0;
  bool peeked_ = false;  // next_ holds the next key (or the end) without it being taken
  std::optional<ScriptedKey> next_;
};

}  // namespace spotentry
