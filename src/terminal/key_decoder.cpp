#include "terminal/key_decoder.h"

#include <array>
#include <cstddef>

#include "common/cp437.h"
#include "common/utf8.h"

namespace spotentry {
namespace {

constexpr char ESC = '\x1b';
// A longer run without a final byte is no key sequence; it is cut there.
constexpr std::size_t MAX_SEQUENCE = 32;

const std::array<Key, 11> FUNCTION_KEYS = {UNASSIGNED_KEY,  function_key(1), function_key(2),
                                           function_key(3), function_key(4), function_key(5),
                                           function_key(6), function_key(7), function_key(8),
                                           function_key(9), function_key(10)};
// The keypad's keys in application mode stand for the characters printed on them.
constexpr std::array<Key, 15> KEYPAD_CHARACTERS = {
    Key::character('0'), Key::character('1'), Key::character('2'), Key::character('3'),
    Key::character('4'), Key::character('5'), Key::character('6'), Key::character('7'),
    Key::character('8'), Key::character('9'), Key::character('.'), Key::character('+'),
    Key::character('-'), Key::character('*'), Key::character('/')};

struct KeySequence {
  std::string_view bytes;
  Key key;
};

// Every escape sequence the program knows. CSI is ESC [, SS3 is ESC O. Forms of the same key
// from different terminals sit together; Ctrl+Left/Right are taken in every common form,
// whatever terminfo says.
const KeySequence SEQUENCES[] = {
    // Arrows: CSI (normal cursor mode) and SS3 (application cursor mode).
    {"\x1b[A", UP_KEY},
    {"\x1bOA", UP_KEY},
    {"\x1b[B", DOWN_KEY},
    {"\x1bOB", DOWN_KEY},
    {"\x1b[C", RIGHT_KEY},
    {"\x1bOC", RIGHT_KEY},
    {"\x1b[D", LEFT_KEY},
    {"\x1bOD", LEFT_KEY},
    // Home and End: vt220/linux/screen/tmux, rxvt, xterm CSI and SS3.
    {"\x1b[1~", HOME_KEY},
    {"\x1b[7~", HOME_KEY},
    {"\x1b[H", HOME_KEY},
    {"\x1bOH", HOME_KEY},
    {"\x1b[4~", END_KEY},
    {"\x1b[8~", END_KEY},
    {"\x1b[F", END_KEY},
    {"\x1bOF", END_KEY},
    // The editing block.
    {"\x1b[2~", INSERT_KEY},
    {"\x1b[3~", DELETE_KEY},
    {"\x1b[5~", PAGE_UP_KEY},
    {"\x1b[6~", PAGE_DOWN_KEY},
    // Ctrl+Right and Ctrl+Left: xterm and tmux, rxvt, older xterm and PuTTY-like terminals.
    {"\x1b[1;5C", CTRL_RIGHT_KEY},
    {"\x1bOc", CTRL_RIGHT_KEY},
    {"\x1b[5C", CTRL_RIGHT_KEY},
    {"\x1bO5C", CTRL_RIGHT_KEY},
    {"\x1b[1;5D", CTRL_LEFT_KEY},
    {"\x1bOd", CTRL_LEFT_KEY},
    {"\x1b[5D", CTRL_LEFT_KEY},
    {"\x1bO5D", CTRL_LEFT_KEY},
    // F1-F4: xterm (SS3), vt220 and rxvt (CSI n~); F1-F5 of the linux console (CSI [ A-E).
    {"\x1bOP", FUNCTION_KEYS[1]},
    {"\x1b[11~", FUNCTION_KEYS[1]},
    {"\x1b[[A", FUNCTION_KEYS[1]},
    {"\x1bOQ", FUNCTION_KEYS[2]},
    {"\x1b[12~", FUNCTION_KEYS[2]},
    {"\x1b[[B", FUNCTION_KEYS[2]},
    {"\x1bOR", FUNCTION_KEYS[3]},
    {"\x1b[13~", FUNCTION_KEYS[3]},
    {"\x1b[[C", FUNCTION_KEYS[3]},
    {"\x1bOS", FUNCTION_KEYS[4]},
    {"\x1b[14~", FUNCTION_KEYS[4]},
    {"\x1b[[D", FUNCTION_KEYS[4]},
    {"\x1b[15~", FUNCTION_KEYS[5]},
    {"\x1b[[E", FUNCTION_KEYS[5]},
    {"\x1b[17~", FUNCTION_KEYS[6]},
    {"\x1b[18~", FUNCTION_KEYS[7]},
    {"\x1b[19~", FUNCTION_KEYS[8]},
    {"\x1b[20~", FUNCTION_KEYS[9]},
    {"\x1b[21~", FUNCTION_KEYS[10]},
    // Shift+Tab has a PC code of its own.
    {"\x1b[Z", SHIFT_TAB_KEY},
    // The numeric keypad of a terminal left in application keypad mode.
    {"\x1bOM", ENTER_KEY},
    {"\x1bOp", KEYPAD_CHARACTERS[0]},
    {"\x1bOq", KEYPAD_CHARACTERS[1]},
    {"\x1bOr", KEYPAD_CHARACTERS[2]},
    {"\x1bOs", KEYPAD_CHARACTERS[3]},
    {"\x1bOt", KEYPAD_CHARACTERS[4]},
    {"\x1bOu", KEYPAD_CHARACTERS[5]},
    {"\x1bOv", KEYPAD_CHARACTERS[6]},
    {"\x1bOw", KEYPAD_CHARACTERS[7]},
    {"\x1bOx", KEYPAD_CHARACTERS[8]},
    {"\x1bOy", KEYPAD_CHARACTERS[9]},
    {"\x1bOn", KEYPAD_CHARACTERS[10]},
    {"\x1bOk", KEYPAD_CHARACTERS[11]},
    {"\x1bOm", KEYPAD_CHARACTERS[12]},
    {"\x1bOj", KEYPAD_CHARACTERS[13]},
    {"\x1bOo", KEYPAD_CHARACTERS[14]},
};

// What the parser made of the bytes at the front of the buffer.
struct Parsed {
  bool complete = false;  // false: the bytes may still grow into a longer key
  std::size_t length = 0;
  Key key = UNASSIGNED_KEY;
};

Parsed need_more() {
  return {};
}
Parsed key_of(std::size_t length, Key key) {
  return {true, length, key};
}
Parsed unassigned(std::size_t length) {
  return key_of(length, UNASSIGNED_KEY);
}

bool is_parameter(unsigned char c) {
  return c >= 0x30 && c <= 0x3F;
}
bool is_intermediate(unsigned char c) {
  return c >= 0x20 && c <= 0x2F;
}
bool is_final(unsigned char c) {
  return c >= 0x40 && c <= 0x7E;
}

// A whole escape sequence of `length` bytes: its key from the table, else the unassigned key.
Parsed known_sequence(std::string_view bytes, std::size_t length) {
  const std::string_view sequence = bytes.substr(0, length);
  for (const auto& entry : SEQUENCES) {
    if (entry.bytes == sequence) return key_of(length, entry.key);
  }
  return unassigned(length);
}

// A sequence whose bytes ran out before its end: wait for the rest, or, once the input has
// been idle, swallow what came.
Parsed cut_short(std::size_t length, bool input_idle) {
  return input_idle ? unassigned(length) : need_more();
}

// One UTF-8 character: the PC character with that glyph, else the unassigned key. Malformed
// bytes are one unassigned key each run.
Parsed parse_utf8(std::string_view bytes, bool input_idle) {
  const Utf8Character character = read_utf8(bytes);
  switch (character.status) {
    case Utf8Character::Status::CUT_SHORT:
      return cut_short(character.length, input_idle);
    case Utf8Character::Status::MALFORMED:
      return unassigned(character.length);
    case Utf8Character::Status::WHOLE:
      break;
  }
  if (auto byte = unicode_to_cp437_high(character.code_point)) {
    return key_of(character.length, Key::character(static_cast<char>(*byte)));
  }
  return unassigned(character.length);
}

// CSI: ESC [, parameters, intermediates, one final byte. The linux console's F1-F5 are
// ESC [ [ and one letter; rxvt ends shifted keys in "$".
Parsed parse_csi(std::string_view bytes, bool input_idle) {
  std::size_t i = 2;
  if (i < bytes.size() && bytes[i] == '[') {
    if (i + 1 >= bytes.size()) return cut_short(i + 1, input_idle);
    return known_sequence(bytes, i + 2);
  }
  while (i < bytes.size() && i < MAX_SEQUENCE && is_parameter(bytes[i])) ++i;
  while (i < bytes.size() && i < MAX_SEQUENCE && is_intermediate(bytes[i]) && bytes[i] != '$') ++i;
  if (i >= MAX_SEQUENCE) return unassigned(i);
  if (i >= bytes.size()) return cut_short(i, input_idle);
  const auto c = static_cast<unsigned char>(bytes[i]);
  if (is_final(c) || c == '$') return known_sequence(bytes, i + 1);
  return unassigned(i);  // a byte that cannot be part of it ends it; that byte is a key again
}

// SS3: ESC O, optional parameters, one final byte. Anything else after ESC O was Alt+O.
Parsed parse_ss3(std::string_view bytes, bool input_idle) {
  std::size_t i = 2;
  while (i < bytes.size() && i < MAX_SEQUENCE && is_parameter(bytes[i])) ++i;
  if (i >= MAX_SEQUENCE) return unassigned(i);
  if (i >= bytes.size()) return cut_short(i, input_idle);
  if (is_final(static_cast<unsigned char>(bytes[i]))) return known_sequence(bytes, i + 1);
  return unassigned(i);
}

Parsed parse_key(std::string_view bytes, bool utf8, bool input_idle);

Parsed parse_escape(std::string_view bytes, bool utf8, bool input_idle) {
  if (bytes.size() == 1) return input_idle ? key_of(1, ESC_KEY) : need_more();
  const auto c = static_cast<unsigned char>(bytes[1]);
  if (c == '[') return parse_csi(bytes, input_idle);
  if (c == 'O') return parse_ss3(bytes, input_idle);
  if (c == ESC) {
    // Esc Esc is two Esc keys, unless a sequence follows: rxvt's Alt+arrow and the like.
    if (bytes.size() == 2) return input_idle ? key_of(1, ESC_KEY) : need_more();
    if (bytes[2] != '[' && bytes[2] != 'O') return key_of(1, ESC_KEY);
    Parsed inner = parse_escape(bytes.substr(1), utf8, input_idle);
    if (!inner.complete) return inner;
    return unassigned(1 + inner.length);
  }
  // Alt+key: Esc and the key's own bytes are one key.
  Parsed inner = parse_key(bytes.substr(1), utf8, input_idle);
  if (!inner.complete) return inner;
  return unassigned(1 + inner.length);
}

Parsed parse_key(std::string_view bytes, bool utf8, bool input_idle) {
  const auto b = static_cast<unsigned char>(bytes[0]);
  if (b == ESC) return parse_escape(bytes, utf8, input_idle);
  if (b == '\r' || b == '\n') return key_of(1, ENTER_KEY);
  if (b == 127 || b == 8) return key_of(1, BACKSPACE_KEY);
  if (b == 0) return key_of(1, CTRL_AT_KEY);
  if (b < 0x80 || !utf8) return key_of(1, Key::character(static_cast<char>(b)));
  return parse_utf8(bytes, input_idle);
}

}  // namespace

std::optional<Key> KeyDecoder::next(bool input_idle) {
  if (buffer_.empty()) return std::nullopt;
  Parsed parsed = parse_key(buffer_, utf8_, input_idle);
  if (!parsed.complete) return std::nullopt;
  buffer_.erase(0, parsed.length);
  return parsed.key;
}

}  // namespace spotentry
