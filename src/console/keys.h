// Keys as the program tells them apart: a code and its modifiers, whatever terminal or key
// script they came from. A character key has the character's byte as its code (Enter 13, Esc 27,
// Backspace 8 and Tab 9 among them, as on the PC); the keys that send no character have codes of
// their own. Every key of the PC keyboard has one form here, so a key written as a PC scan code
// (<#0,115> in a key script) and the same key by its name (<C-Left>) are equal.
//
// The constants are named ..._KEY, so that this header goes beside curses.h, whose KEY_...
// macros would otherwise replace them.
#pragma once

#include <cstdint>
#include <optional>

namespace spotentry {

enum class KeyCode : std::uint16_t {
  // 0 to 255: the key of that character.
  UP = 256,
  DOWN,
  LEFT,
  RIGHT,
  HOME,
  END,
  INSERT,
  DELETE,
  PAGE_UP,
  PAGE_DOWN,
  F1,  // F1 to F10 in order
  F10 = F1 + 9,
  // Plus a PC scan code: an extended key with no name of its own.
  OTHER_EXTENDED = 512,
};

enum KeyModifier : std::uint8_t {
  NO_MODIFIER = 0,
  CTRL = 1,
  SHIFT = 2,
};

class Key {
 public:
  constexpr explicit Key(KeyCode code, std::uint8_t modifiers = NO_MODIFIER)
      : code_(code), modifiers_(modifiers) {}
  // The key of a character, 0 to 255 (a char of any signedness is taken as its byte).
  static constexpr Key character(char c) {
    return Key(static_cast<KeyCode>(static_cast<unsigned char>(c)));
  }
  // The PC's extended key with this scan code (0 to 255): a zero byte followed by the scan code.
  static Key from_scan_code(int scan_code);

  KeyCode code() const { return code_; }
  std::uint8_t modifiers() const { return modifiers_; }
  // The character of a character key without modifiers; nothing for any other key.
  std::optional<unsigned char> as_character() const;
  // The PC scan code of an extended key; nothing for a character key and for a key the PC
  // keyboard has not.
  std::optional<int> scan_code() const;

  bool operator==(const Key&) const = default;

 private:
  KeyCode code_;
  std::uint8_t modifiers_;
};

inline constexpr Key ENTER_KEY = Key::character('\r');
inline constexpr Key ESC_KEY = Key::character('\x1b');
inline constexpr Key BACKSPACE_KEY = Key::character('\b');
inline constexpr Key TAB_KEY = Key::character('\t');
inline constexpr Key UP_KEY{KeyCode::UP};
inline constexpr Key DOWN_KEY{KeyCode::DOWN};
inline constexpr Key LEFT_KEY{KeyCode::LEFT};
inline constexpr Key RIGHT_KEY{KeyCode::RIGHT};
inline constexpr Key HOME_KEY{KeyCode::HOME};
inline constexpr Key END_KEY{KeyCode::END};
inline constexpr Key INSERT_KEY{KeyCode::INSERT};
inline constexpr Key DELETE_KEY{KeyCode::DELETE};
inline constexpr Key PAGE_UP_KEY{KeyCode::PAGE_UP};
inline constexpr Key PAGE_DOWN_KEY{KeyCode::PAGE_DOWN};
inline constexpr Key CTRL_LEFT_KEY{KeyCode::LEFT, CTRL};
inline constexpr Key CTRL_RIGHT_KEY{KeyCode::RIGHT, CTRL};
inline constexpr Key SHIFT_TAB_KEY{static_cast<KeyCode>('\t'), SHIFT};
// Ctrl+@, which a terminal sends as the byte 0: the PC gives it an extended code of its own.
inline constexpr Key CTRL_AT_KEY{static_cast<KeyCode>('@'), CTRL};
// F1 to F10.
constexpr Key function_key(int n) {
  return Key(static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + n - 1));
}

}  // namespace spotentry
