// The glyphs of the PC character set: what each of the 256 character bytes of the screen model
// looks like, as a Unicode code point, so the terminal can draw it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace spotentry {

// The code point drawn for a character byte. Bytes 32-126 are themselves; 0 is a blank; 1-31,
// 127 and 128-255 are the PC glyphs (254, the blank-cell mark, is U+25A0).
char32_t cp437_to_unicode(unsigned char byte);

// The byte 128-255 whose glyph is `code_point`, if there is one (for keys typed in a UTF-8
// terminal); code points below 128 and glyphs of the control bytes give nothing.
std::optional<unsigned char> unicode_to_cp437_high(char32_t code_point);

// A plain ASCII stand-in for a byte, for terminals whose character set is not UTF-8: box
// lines become "-", "|" and "+", blocks "#", other glyphs "?". Bytes 32-126 are themselves.
char cp437_ascii_fallback(unsigned char byte);

// Appends a code point below U+10000 (every glyph of the table) as UTF-8.
void append_utf8(std::string& out, char32_t code_point);

// Text of the PC character set as UTF-8, every byte through its glyph (so the result never holds
// a control character).
std::string cp437_to_utf8(std::string_view bytes);
// The same, appended to `out`; runs of bytes 32 to 126, which are their own glyphs, are copied
// whole.
void append_cp437_as_utf8(std::string& out, std::string_view bytes);
// Whether every byte is one of 32 to 126, the text its own UTF-8.
bool is_plain_ascii(std::string_view bytes);

// Report text as a message quotes it, whole: each control byte (0 to 31, 127) as the visible
// escape \xNN (see visible_text), every other byte through its glyph.
std::string visible_pc_text(std::string_view bytes);

}  // namespace spotentry
