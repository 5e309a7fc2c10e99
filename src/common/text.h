// Small text helpers shared by every stage: trimming, upper-casing, reading numbers the way the
// observer types them, and laying numbers into the fixed-width templates of the report.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace spotentry {

// Every line of the files the program writes (profile, report) ends in CR LF.
inline constexpr std::string_view LINE_END = "\r\n";

// Adds one line of such a file, with its line end, to the text to be written.
inline void append_line(std::string& text, std::string_view line) {
  text += line;
  text += LINE_END;
}

// What an editor that saves a file as UTF-8 may put before its first line; the readers of the
// profile and of reports pass over it.
inline constexpr std::string_view UTF8_BYTE_ORDER_MARK = "\xef\xbb\xbf";

// The end-of-file mark (byte 26) old editors put after a file's text; common/line_reader.h says
// how each reader takes it.
inline constexpr char END_OF_FILE_MARK = 26;

// Leading and trailing blanks (code 32 only) removed.
std::string trim(std::string_view text);
// The same, as a view into `text`.
std::string_view trimmed(std::string_view text);
// Trailing blanks (code 32 only) removed.
std::string trim_right(std::string_view text);

// The letters a to z turned into A to Z; every other byte unchanged.
std::string upper_case(std::string_view text);

// 0 to 9 only, whatever the locale.
inline bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// A file's text as a message quotes it, whole: every byte outside 32 to 126 as the visible
// escape \xNN (ESC as \x1b, NUL as \x00), so that no file can clear the screen, move the
// cursor or cut the message short.
std::string visible_text(std::string_view bytes);
// Appends the escape \xNN of one byte.
void append_escape(std::string& out, unsigned char byte);

// Letters a to z, A to Z and digits only, whatever the locale; true for the empty text.
bool is_letters_and_digits(std::string_view text);

// Reads the number a text begins with: blanks, tabs and line feeds are skipped, then an optional
// sign, digits with an optional decimal point and an optional exponent (E or D, either case, with
// optional sign and digits), up to the first character that cannot continue it. A text that does
// not begin with a number reads as 0. The number is rounded to the nearest integer, a half going
// to the even neighbour. The result is empty when the rounded number lies outside -32768..32767
// (absurd exponents included); the caller decides what that means for its field.
std::optional<std::int16_t> read_integer(std::string_view text);

// Whether the whole text is a number as read_integer reads one, without the exponent: an
// optional sign, then digits with an optional decimal point, at least one digit in all.
bool is_number_text(std::string_view text);

// Lays `value` into a template of blanks with one run of '#': right-aligned in the run, blanks
// before it, a minus sign taking one position. A number too wide for the run is written whole
// after a '%', so the result is then longer than the template.
std::string format_number(long value, std::string_view number_template);

}  // namespace spotentry
