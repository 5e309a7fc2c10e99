/*
 * Translates bytes of the PC character set into Unicode, UTF-8 or plain ASCII, and finds the high
 * byte for a code point. Two tables and one constant hold the glyphs outside ASCII, and
 * cp437_to_unicode is the single way from a byte to its glyph. The text functions build on it and
 * on append_utf8, so a changed table entry reaches all of them. Nothing here keeps state between
 * calls.
 */
#include "common/cp437.h"

#include <algorithm>
#include <array>

#include "common/text.h"

namespace spotentry {
namespace {

// Glyphs of the bytes 0-31 (0 is drawn as a blank).
constexpr std::array<char32_t, 32> LOW_GLYPHS = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 0-7
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 8-15
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 16-23
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 24-31
};

// Stands alone because 127 falls between the two tables, after the ASCII range that needs no
// table.
constexpr char32_t HOUSE = 0x2302;  // byte 127

// Glyphs of the bytes 128-255.
constexpr std::array<char32_t, 128> HIGH_GLYPHS = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 128
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 136
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 144
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 152
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // 160
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // 168
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // 176
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // 184
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // 192
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // 200
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // 208
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // 216
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // 224
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // 232
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // 240
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // 248
};

}  // namespace

char32_t cp437_to_unicode(unsigned char byte) {
  if (byte < 32) return LOW_GLYPHS[byte];
  if (byte < 127) return byte;
  if (byte == 127) return HOUSE;
  return HIGH_GLYPHS[byte - 128];
}

std::optional<unsigned char> unicode_to_cp437_high(char32_t code_point) {
  if (code_point < 128) return std::nullopt;
  // A linear search through 128 entries. The index is at most 127, so 128 + i always fits a byte:
  // 0x00E9 is entry 2 and gives 130.
  for (std::size_t i = 0; i < HIGH_GLYPHS.size(); ++i) {
    if (HIGH_GLYPHS[i] == code_point) return static_cast<unsigned char>(128 + i);
  }
  return std::nullopt;
}

char cp437_ascii_fallback(unsigned char byte) {
  if (byte >= 32 && byte < 127) return static_cast<char>(byte);
  // Both are drawn as blanks (255 is the no-break space) and would otherwise end as a question
  // mark below.
  if (byte == 0 || byte == 255) return ' ';
  const char32_t glyph = cp437_to_unicode(byte);
  switch (glyph) {
    case 0x2500:
    case 0x2550:  // horizontal lines
      return '-';
    case 0x2502:
    case 0x2551:  // vertical lines
      return '|';
    case 0x2591:
    case 0x2592:
    case 0x2593:
    case 0x2588:
    case 0x2584:
    case 0x258C:
    case 0x2590:
    case 0x2580:
    case 0x25A0:  // shades and blocks
      return '#';
    default:
      break;
  }
  // Straight lines lie in this range too and have already returned from the switch; what is left,
  // such as 0x250C from byte 218, joins lines.
  if (glyph >= 0x2500 && glyph <= 0x256C) return '+';  // corners and crossings
  return '?';
}

void append_utf8(std::string& out, char32_t code_point) {
  if (code_point < 0x80) {
    out += static_cast<char>(code_point);
  } else if (code_point < 0x800) {
    out += static_cast<char>(0xC0 | (code_point >> 6));
    out += static_cast<char>(0x80 | (code_point & 0x3F));
  } else {
    // Three bytes carry 4, 6 and 6 bits: 0x2500 becomes E2 94 80. A code point of 0x10000 or more
    // would need a fourth byte, which is why the caller must stay below it.
    out += static_cast<char>(0xE0 | (code_point >> 12));
    out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code_point & 0x3F));
  }
}

namespace {

// Works whether char is signed or not: bytes from 128 up are either negative or above 126, and
// fail one of the two tests.
constexpr auto is_own_glyph = [](char byte) { return byte >= 32 && byte <= 126; };

}  // namespace

// Empty text counts as plain.
bool is_plain_ascii(std::string_view bytes) {
  return std::all_of(bytes.begin(), bytes.end(), is_own_glyph);
}

void append_cp437_as_utf8(std::string& out, std::string_view bytes) {
  while (!bytes.empty()) {
    // Each turn copies the run of plain bytes, possibly empty, and then translates the one byte
    // that stopped it, so every turn shortens the text and the loop ends.
    const auto plain = std::find_if_not(bytes.begin(), bytes.end(), is_own_glyph);
    out.append(bytes.begin(), plain);
    bytes.remove_prefix(static_cast<std::size_t>(plain - bytes.begin()));
    // Text that ends in a plain run leaves nothing to translate, and front() must not be called on
    // an empty view.
    if (bytes.empty()) break;
    append_utf8(out, cp437_to_unicode(static_cast<unsigned char>(bytes.front())));
    bytes.remove_prefix(1);
  }
}

std::string cp437_to_utf8(std::string_view bytes) {
  std::string out;
  // A lower bound, as each byte gives one to three bytes of UTF-8.
  out.reserve(bytes.size());
  append_cp437_as_utf8(out, bytes);
  return out;
}

std::string visible_pc_text(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    // Tested before the glyph lookup, which would turn control bytes into ordinary-looking
    // pictures and hide them from the reader of the message.
    if (byte < 32 || byte == 127) {
      append_escape(out, byte);
    } else {
      append_utf8(out, cp437_to_unicode(byte));
    }
  }
  return out;
}

}  // namespace spotentry
