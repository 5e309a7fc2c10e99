#include "common/cp437.h"

#include <gtest/gtest.h>

#include <set>

namespace spotentry {
namespace {

TEST(Cp437, PrintableAsciiIsUnchanged) {
  for (int byte = 32; byte <= 126; ++byte) {
    EXPECT_EQ(cp437_to_unicode(static_cast<unsigned char>(byte)), char32_t(byte));
    EXPECT_EQ(cp437_ascii_fallback(static_cast<unsigned char>(byte)), char(byte));
  }
}

TEST(Cp437, GlyphsThatMatter) {
  const std::pair<unsigned char, char32_t> cases[] = {
      {254, 0x25A0},  // the blank-cell mark
      {0, 0x0020},   {1, 0x263A},   {7, 0x2022},   {10, 0x25D9},  {13, 0x266A},  {27, 0x2190},
      {31, 0x25BC},  {127, 0x2302}, {128, 0x00C7}, {130, 0x00E9}, {179, 0x2502}, {196, 0x2500},
      {201, 0x2554}, {219, 0x2588}, {225, 0x00DF}, {248, 0x00B0}, {255, 0x00A0},
  };
  for (const auto& [byte, glyph] : cases) {
    EXPECT_EQ(cp437_to_unicode(byte), glyph) << "byte " << int(byte);
  }
}

TEST(Cp437, NoControlCharacterIsEverSentToTheTerminal) {
  std::set<char32_t> seen;
  // The counter is an int because an unsigned char would wrap from 255 to 0 and never end the
  // loop.
  for (int byte = 0; byte < 256; ++byte) {
    const char32_t glyph = cp437_to_unicode(static_cast<unsigned char>(byte));
    EXPECT_GE(glyph, 0x20u) << "byte " << byte;
    // DEL and the C1 controls fill 0x7F to 0x9F; byte 255 gives 0xA0, just past them.
    EXPECT_FALSE(glyph >= 0x7F && glyph < 0xA0) << "byte " << byte;
    // Bytes 0 and 32 both become a space, the one glyph allowed twice.
    if (byte != 0 && byte != 32) {
      EXPECT_TRUE(seen.insert(glyph).second) << "byte " << byte;
    }
    const char stand_in = cp437_ascii_fallback(static_cast<unsigned char>(byte));
    EXPECT_TRUE(stand_in >= 32 && stand_in < 127) << "byte " << byte;
  }
}

TEST(Cp437, TypedCharactersFindTheirHighByte) {
  for (int byte = 128; byte < 256; ++byte) {
    // The round trip needs distinct glyphs: two high bytes sharing one could not both come back.
    EXPECT_EQ(unicode_to_cp437_high(cp437_to_unicode(static_cast<unsigned char>(byte))), byte);
  }
  EXPECT_EQ(unicode_to_cp437_high(U'a'), std::nullopt);
  EXPECT_EQ(unicode_to_cp437_high(0x263A), std::nullopt);  // glyph of byte 1
  EXPECT_EQ(unicode_to_cp437_high(0x20AC), std::nullopt);  // euro sign
}

TEST(Cp437, AsciiStandIns) {
  EXPECT_EQ(cp437_ascii_fallback(254), '#');
  EXPECT_EQ(cp437_ascii_fallback(196), '-');
  EXPECT_EQ(cp437_ascii_fallback(186), '|');
  EXPECT_EQ(cp437_ascii_fallback(201), '+');
  EXPECT_EQ(cp437_ascii_fallback(130), '?');
  EXPECT_EQ(cp437_ascii_fallback(0), ' ');
}

TEST(Cp437, TextBecomesUtf8ThroughTheGlyphs) {
  // The tab is drawn as the glyph of byte 9, U+25CB, not passed through as spacing.
  EXPECT_EQ(cp437_to_utf8("caf\x82 \xb0\x01\t|"), "caf\u00e9 \u2591\u263a\u25cb|");
  // The explicit length keeps the NUL, where a plain literal would end after "a".
  EXPECT_EQ(cp437_to_utf8(std::string("a\0b", 3)), "a b");
}

}  // namespace
}  // namespace spotentry
