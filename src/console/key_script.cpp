#include "console/key_script.h"

#include <cctype>
#include <charconv>
#include <utility>

#include "common/text.h"

namespace spotentry {

namespace {

struct NamedKey {
  std::string_view name;  // upper case
  const Key* key;
};

const NamedKey NAMED_KEYS[] = {
    {"ENTER", &KEY_ENTER},     {"ESC", &KEY_ESC},         {"UP", &KEY_UP},
    {"DOWN", &KEY_DOWN},       {"LEFT", &KEY_LEFT},       {"RIGHT", &KEY_RIGHT},
    {"HOME", &KEY_HOME},       {"END", &KEY_END},         {"INS", &KEY_INSERT},
    {"DEL", &KEY_DELETE},      {"BS", &KEY_BACKSPACE},    {"TAB", &KEY_TAB},
    {"PGUP", &KEY_PAGE_UP},    {"PGDN", &KEY_PAGE_DOWN},  {"C-LEFT", &KEY_CTRL_LEFT},
    {"C-RIGHT", &KEY_CTRL_RIGHT},
};

bool parse_code(std::string_view text, int max, int& value) {
  const auto* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end && value >= 0 && value <= max;
}

Key named_key(std::string_view name) {
  const std::string upper = upper_case(name);
  for (const auto& named : NAMED_KEYS) {
    if (named.name == upper) return *named.key;
  }
  if (upper == "LT") return "<";
  if (upper.size() >= 2 && upper[0] == 'F') {
    int n = 0;
    if (parse_code(std::string_view(upper).substr(1), 10, n) && n >= 1) return function_key(n);
  }
  if (!upper.empty() && upper[0] == '#') {
    const std::string_view codes = std::string_view(upper).substr(1);
    int code = 0;
    if (codes.substr(0, 2) == "0," && parse_code(codes.substr(2), 255, code)) {
      return extended_key(code);
    }
    if (parse_code(codes, 255, code)) return Key(1, static_cast<char>(code));
  }
  throw KeyScriptError("unknown key name <" + std::string(name) + "> in the key script");
}

}  // namespace

std::vector<ScriptedKey> parse_key_script(std::string_view script) {
  std::vector<ScriptedKey> keys;
  bool ahead = false;
  for (std::size_t i = 0; i < script.size(); ++i) {
    const char c = script[i];
    if (c == '\n' || (c == '\r' && i + 1 < script.size() && script[i + 1] == '\n')) continue;
    if (c != '<') {
      keys.push_back({Key(1, c), std::exchange(ahead, false)});
      continue;
    }
    const auto close = script.find('>', i + 1);
    if (close == std::string_view::npos) {
      throw KeyScriptError("a '<' without its '>' in the key script (write <lt> for a '<')");
    }
    const std::string_view name = script.substr(i + 1, close - i - 1);
    i = close;
    if (upper_case(name) == "AHEAD") {
      ahead = true;
      continue;
    }
    keys.push_back({named_key(name), std::exchange(ahead, false)});
  }
  return keys;
}

ScriptedKeys::ScriptedKeys(std::string_view script) : ScriptedKeys(parse_key_script(script)) {}

ScriptedKeys::ScriptedKeys(std::vector<ScriptedKey> keys) : keys_(keys.begin(), keys.end()) {}

std::optional<Key> ScriptedKeys::poll() {
  if (keys_.empty() || !keys_.front().typed_ahead) return std::nullopt;
  Key key = std::move(keys_.front().key);
  keys_.pop_front();
  return key;
}

std::vector<Key> ScriptedKeys::discard_waiting() {
  std::vector<Key> dropped;
  while (std::optional<Key> key = poll()) dropped.push_back(std::move(*key));
  return dropped;
}

Key ScriptedKeys::wait() {
  if (keys_.empty()) throw KeyScriptExhausted();
  Key key = std::move(keys_.front().key);
  keys_.pop_front();
  return key;
}

}  // namespace spotentry
