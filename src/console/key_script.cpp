/*
 * Turns script text into keys and hands them out as a key source. KeyScriptReader scans bytes one
 * at a time, refilling its buffer from the descriptor if it has one, and resolves the text between
 * '<' and '>' through named_key(). ScriptedKeys draws on a reader or a ready-made list and holds
 * one key of lookahead, so poll() can see whether the next key was typed ahead without losing it
 * for wait(). Script errors are thrown when decoding reaches them.
 */
#include "console/key_script.h"

#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <utility>

#include "common/files.h"
#include "common/text.h"

namespace spotentry {

namespace {

// The whole text must be a number from 0 to max: an empty text or trailing characters as in "12x"
// are refused, and from_chars reports overflow through ec.
bool parse_code(std::string_view text, int max, int& value) {
  const auto* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end && value >= 0 && value <= max;
}

Key named_key(std::string_view name) {
  const std::string upper = upper_case(name);
  for (const auto& named : KEY_SCRIPT_NAMES) {
    if (upper_case(named.name) == upper) return named.key;
  }
  if (upper == "LT") return Key::character('<');
  if (upper.size() >= 2 && upper[0] == 'F') {
    int n = 0;
    // "F10" gives n = 10; "F0" fails the lower bound and "F11" the upper, and both go on to the
    // throw at the end.
    if (parse_code(std::string_view(upper).substr(1), KEY_SCRIPT_FUNCTION_KEYS, n) && n >= 1) {
      return function_key(n);
    }
  }
  if (!upper.empty() && upper[0] == '#') {
    const std::string_view codes = std::string_view(upper).substr(1);
    int code = 0;
    // Tested before the plain code: "#0,72" becomes scan code 72, the Up key, while "#0" has no
    // comma and becomes character 0.
    if (codes.substr(0, 2) == "0," && parse_code(codes.substr(2), 255, code)) {
      return Key::from_scan_code(code);
    }
    if (parse_code(codes, 255, code)) return Key::character(static_cast<char>(code));
  }
  throw KeyScriptError("unknown key name <" + std::string(name) + "> in the key script");
}

}  // namespace

KeyScriptReadError::KeyScriptReadError(int error)
    : KeyScriptError(std::string("cannot read the key script: ") + std::strerror(error)),
      error_number(error) {}

std::string KeyScriptReadError::naming(const std::string& name) const {
  const std::string reason =
      error_number == EISDIR ? "it is a folder" : std::strerror(error_number);
  return file_error(name, "read the key script", reason).what();
}

KeyScriptReader::KeyScriptReader(std::string_view text) : text_(text) {}

KeyScriptReader::KeyScriptReader(int fd) : fd_(fd) {}

std::optional<char> KeyScriptReader::peek() {
  if (next_ == text_.size()) {
    if (fd_ < 0) return std::nullopt;
    text_.resize(BUFFER_SIZE);
    next_ = 0;
    ssize_t count = 0;
    do {
      count = ::read(fd_, text_.data(), text_.size());
    } while (count < 0 && errno == EINTR);
    const int error = errno;
    text_.resize(count < 0 ? 0 : static_cast<std::size_t>(count));
    if (count < 0) throw KeyScriptReadError(error);
    if (count == 0) return std::nullopt;
  }
  return text_[next_];
}

std::optional<ScriptedKey> KeyScriptReader::next() {
  bool ahead = false;
  while (const std::optional<char> c = peek()) {
    ++next_;
    if (*c == '\n') continue;
    if (*c == '\r') {
      // A CR before LF is layout, and that LF is skipped on the next turn; a CR on its own is
      // Enter.
      if (peek() == '\n') continue;
      return ScriptedKey{ENTER_KEY, ahead};
    }
    if (*c != '<') return ScriptedKey{Key::character(*c), ahead};
    std::string name;
    std::optional<char> n;
    while ((n = peek()) && *n != '>' && name.size() <= LONGEST_NAME) {
      name += *n;
      ++next_;
    }
    if (!n) throw KeyScriptError("a '<' without its '>' in the key script (write <lt> for a '<')");
    if (*n != '>') {
      throw KeyScriptError("unknown key name <" + name + "...> in the key script");
    }
    ++next_;
    // The mark gives no key itself, so the loop goes on and the flag stays set across line ends
    // until a key is returned.
    if (upper_case(name) == "AHEAD") {
      ahead = true;
      continue;
    }
    return ScriptedKey{named_key(name), ahead};
  }
  return std::nullopt;
}

std::size_t KeyScriptReader::keys_left() const {
  if (fd_ >= 0) throw std::logic_error("the keys left in a key script file are not counted");
  // A second reader decodes a copy of the rest, so next_ does not move.
  return parse_key_script(std::string_view(text_).substr(next_)).size();
}

std::vector<ScriptedKey> parse_key_script(std::string_view script) {
  KeyScriptReader reader(script);
  std::vector<ScriptedKey> keys;
  while (std::optional<ScriptedKey> key = reader.next()) keys.push_back(std::move(*key));
  return keys;
}

ScriptedKeys::ScriptedKeys(std::string_view script) : reader_(KeyScriptReader(script)) {}

ScriptedKeys::ScriptedKeys(KeyScriptReader reader) : reader_(std::move(reader)) {}

ScriptedKeys::ScriptedKeys(std::vector<ScriptedKey> keys) : listed_(std::move(keys)) {}

const std::optional<ScriptedKey>& ScriptedKeys::peek() {
  if (!peeked_) {
    if (reader_) {
      next_ = reader_->next();
    } else if (next_listed_ < listed_.size()) {
      next_ = std::move(listed_[next_listed_++]);
    } else {
      next_.reset();
    }
    peeked_ = true;
  }
  return next_;
}

std::optional<Key> ScriptedKeys::take() {
  if (!peek()) return std::nullopt;
  // Only the flag is cleared: next_ keeps its value, so the key can still be returned below.
  peeked_ = false;
  return next_->key;
}

std::optional<Key> ScriptedKeys::poll() {
  const std::optional<ScriptedKey>& next = peek();
  // A key not typed ahead stays held for wait(): with "<Ahead>ab", poll() gives a, then nothing,
  // and wait() gives b.
  if (!next || !next->typed_ahead) return std::nullopt;
  return take();
}

std::vector<Key> ScriptedKeys::discard_waiting() {
  std::vector<Key> dropped;
  while (std::optional<Key> key = poll()) dropped.push_back(*key);
  return dropped;
}

Key ScriptedKeys::wait() {
  std::optional<Key> key = take();
  if (!key) throw KeyScriptExhausted();
  return *key;
}

std::size_t ScriptedKeys::remaining() const {
  // A key held by peek() has already left the reader or the list, so it is added here.
  const std::size_t waiting = peeked_ && next_ ? 1 : 0;
  return waiting + (reader_ ? reader_->keys_left() : listed_.size() - next_listed_);
}

}  // namespace spotentry
