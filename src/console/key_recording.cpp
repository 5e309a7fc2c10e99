#include "console/key_recording.h"

#include <string_view>

#include "common/files.h"
#include "common/replace_file.h"
#include "console/key_script.h"

namespace spotentry {

std::optional<std::string> format_key(Key key) {
  for (const auto& named : KEY_SCRIPT_NAMES) {
    if (named.key == key) return "<" + std::string(named.name) + ">";
  }
  for (int n = 1; n <= KEY_SCRIPT_FUNCTION_KEYS; ++n) {
    if (function_key(n) == key) return "<F" + std::to_string(n) + ">";
  }
  if (const std::optional<unsigned char> c = key.as_character()) {
    if (*c == '<') return "<lt>";
    // Line ends in a script are layout, and bytes above 126 would make the file hard to read.
    if (*c >= ' ' && *c <= '~') return std::string(1, static_cast<char>(*c));
    return "<#" + std::to_string(*c) + ">";
  }
  if (const std::optional<int> scan_code = key.scan_code()) {
    return "<#0," + std::to_string(*scan_code) + ">";
  }
  return std::nullopt;
}

KeyRecording::KeyRecording(const std::string& path) : path_(path) {
  // Put in place at once and then written key by key, so that a run that is killed leaves its
  // keys up to the last one.
  try {
    file_ = ReplaceFile::open(path, ReplaceFile::Devices::WRITE_INTO).commit_keeping_open();
  } catch (const FileError& e) {
    throw KeyRecordingError("cannot write the key recording " + path + ": " + e.reason());
  }
}

KeyRecording::~KeyRecording() = default;

KeySource& KeyRecording::record(KeySource& keys) {
  keys_ = &keys;
  return *this;
}

std::optional<Key> KeyRecording::poll() {
  std::optional<Key> key = keys_->poll();
  if (key) write_key(*key, true);
  return key;
}

std::vector<Key> KeyRecording::discard_waiting() {
  std::vector<Key> dropped = keys_->discard_waiting();
  for (const Key key : dropped) write_key(key, true);
  return dropped;
}

Key KeyRecording::wait() {
  Key key = keys_->wait();
  write_key(key, false);
  return key;
}

void KeyRecording::write_key(Key key, bool typed_ahead) {
  if (failure_) return;
  const std::optional<std::string> written = format_key(key);
  if (!written) {
    failure_ = "the key recording " + path_ + " ends at a key a key script cannot hold";
    return;
  }
  std::string text = typed_ahead ? "<Ahead>" + *written : *written;
  // A line per answer keeps the file readable; line ends in a script are ignored.
  if (key == ENTER_KEY) text += '\n';
  try {
    file_.write(text);
  } catch (const FileError& e) {
    failure_ = "cannot write the key recording " + path_ + ": " + e.reason() +
               " (it lacks the keys from then on)";
  }
}

}  // namespace spotentry
