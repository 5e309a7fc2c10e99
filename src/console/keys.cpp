/*
 * Converts between keys and PC scan codes in both directions, using one table of named keys, the
 * run of function keys and an offset for the rest, so a scan code from 0 to 255 made into a key
 * gives back the same number.
 */
#include "console/keys.h"

namespace spotentry {

namespace {

constexpr int FIRST_FUNCTION_KEY_SCAN_CODE = 59;  // F1; F2 to F10 follow
constexpr int FUNCTION_KEYS = 10;
constexpr int LAST_SCAN_CODE = 255;

struct ScanCodeKey {
  int scan_code;
  Key key;
};

// The PC's extended keys that have a name here (the function keys aside).
constexpr ScanCodeKey NAMED_SCAN_CODES[] = {
    {72, UP_KEY},        {80, DOWN_KEY},      {75, LEFT_KEY},       {77, RIGHT_KEY},
    {71, HOME_KEY},      {79, END_KEY},       {82, INSERT_KEY},     {83, DELETE_KEY},
    {73, PAGE_UP_KEY},   {81, PAGE_DOWN_KEY}, {115, CTRL_LEFT_KEY}, {116, CTRL_RIGHT_KEY},
    {15, SHIFT_TAB_KEY}, {3, CTRL_AT_KEY},
};

int code_number(KeyCode code) {
  return static_cast<int>(code);
}

}  // namespace

Key Key::from_scan_code(int scan_code) {
  for (const auto& named : NAMED_SCAN_CODES) {
    if (named.scan_code == scan_code) return named.key;
  }
  // Scan code 60 is 1 past F1, so it gives function_key(2), F2; 133 is in neither group and
  // becomes code 512 + 133 = 645.
  const int function = scan_code - FIRST_FUNCTION_KEY_SCAN_CODE;
  if (function >= 0 && function < FUNCTION_KEYS) return function_key(function + 1);
  return Key(static_cast<KeyCode>(code_number(KeyCode::OTHER_EXTENDED) + scan_code));
}

std::optional<unsigned char> Key::as_character() const {
  // Shift+Tab has code 9 but carries a modifier, so it is no character.
  if (modifiers_ != NO_MODIFIER || code_number(code_) > 255) return std::nullopt;
  return static_cast<unsigned char>(code_number(code_));
}

std::optional<int> Key::scan_code() const {
  for (const auto& named : NAMED_SCAN_CODES) {
    if (named.key == *this) return named.scan_code;
  }
  // This comes after the table because Ctrl+Left and some others there carry modifiers.
  if (modifiers_ != NO_MODIFIER) return std::nullopt;
  const int code = code_number(code_);
  const int function = code - code_number(KeyCode::F1);
  if (function >= 0 && function < FUNCTION_KEYS) return FIRST_FUNCTION_KEY_SCAN_CODE + function;
  const int other = code - code_number(KeyCode::OTHER_EXTENDED);
  if (other >= 0 && other <= LAST_SCAN_CODE) return other;
  return std::nullopt;
}

}  // namespace spotentry
