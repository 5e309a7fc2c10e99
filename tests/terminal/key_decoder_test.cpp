#include "terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace spotentry {
namespace {

// Every key the bytes give once the input has gone idle.
std::vector<Key> decode_all(std::string_view bytes, bool utf8 = true) {
  KeyDecoder decoder(utf8);
  decoder.feed(bytes);
  std::vector<Key> keys;
  while (auto key = decoder.next()) keys.push_back(*key);
  while (auto key = decoder.next(true)) keys.push_back(*key);
  EXPECT_FALSE(decoder.incomplete());
  return keys;
}

struct Case {
  const char* terminal;
  std::string bytes;
  Key key;
};

void PrintTo(const Case& c, std::ostream* out) {
  *out << c.terminal << " " << ::testing::PrintToString(c.bytes);
}

class KeyDecoderSequence : public ::testing::TestWithParam<Case> {};

// Each sequence alone gives its key at once, without waiting for the input to go idle.
TEST_P(KeyDecoderSequence, GivesItsKeyAtOnce) {
  KeyDecoder decoder;
  decoder.feed(GetParam().bytes);
  EXPECT_EQ(decoder.next(), GetParam().key) << GetParam().terminal;
  EXPECT_FALSE(decoder.incomplete());
}

// Split anywhere between two reads, the sequence still gives exactly one key.
TEST_P(KeyDecoderSequence, SurvivesASplitRead) {
  const std::string& bytes = GetParam().bytes;
  for (std::size_t cut = 1; cut < bytes.size(); ++cut) {
    KeyDecoder decoder;
    decoder.feed(bytes.substr(0, cut));
    EXPECT_EQ(decoder.next(), std::nullopt) << "cut at " << cut;
    EXPECT_TRUE(decoder.incomplete());
    decoder.feed(bytes.substr(cut));
    EXPECT_EQ(decoder.next(), GetParam().key) << "cut at " << cut;
    EXPECT_EQ(decoder.next(), std::nullopt);
  }
}

const Key& CTRL_LEFT = CTRL_LEFT_KEY;
const Key& CTRL_RIGHT = CTRL_RIGHT_KEY;

INSTANTIATE_TEST_SUITE_P(
    EveryTerminalForm, KeyDecoderSequence,
    ::testing::Values(
        Case{"xterm", "\x1b[A", UP_KEY}, Case{"xterm app", "\x1bOA", UP_KEY},
        Case{"xterm", "\x1b[B", DOWN_KEY}, Case{"xterm app", "\x1bOB", DOWN_KEY},
        Case{"xterm", "\x1b[C", RIGHT_KEY}, Case{"xterm app", "\x1bOC", RIGHT_KEY},
        Case{"xterm", "\x1b[D", LEFT_KEY}, Case{"xterm app", "\x1bOD", LEFT_KEY},
        Case{"screen/tmux/linux", "\x1b[1~", HOME_KEY}, Case{"rxvt", "\x1b[7~", HOME_KEY},
        Case{"xterm", "\x1b[H", HOME_KEY}, Case{"xterm app", "\x1bOH", HOME_KEY},
        Case{"screen/tmux/linux", "\x1b[4~", END_KEY}, Case{"rxvt", "\x1b[8~", END_KEY},
        Case{"xterm", "\x1b[F", END_KEY}, Case{"xterm app", "\x1bOF", END_KEY},
        Case{"all", "\x1b[2~", INSERT_KEY}, Case{"all", "\x1b[3~", DELETE_KEY},
        Case{"all", "\x1b[5~", PAGE_UP_KEY}, Case{"all", "\x1b[6~", PAGE_DOWN_KEY},
        Case{"xterm/tmux", "\x1b[1;5C", CTRL_RIGHT}, Case{"xterm/tmux", "\x1b[1;5D", CTRL_LEFT},
        Case{"rxvt", "\x1bOc", CTRL_RIGHT}, Case{"rxvt", "\x1bOd", CTRL_LEFT},
        Case{"old xterm", "\x1b[5C", CTRL_RIGHT}, Case{"old xterm", "\x1b[5D", CTRL_LEFT},
        Case{"xterm", "\x1bOP", function_key(1)}, Case{"xterm", "\x1bOS", function_key(4)},
        Case{"rxvt", "\x1b[11~", function_key(1)}, Case{"rxvt", "\x1b[14~", function_key(4)},
        Case{"linux", "\x1b[[A", function_key(1)}, Case{"linux", "\x1b[[E", function_key(5)},
        Case{"all", "\x1b[15~", function_key(5)}, Case{"all", "\x1b[17~", function_key(6)},
        Case{"all", "\x1b[21~", function_key(10)}, Case{"keypad", "\x1bOM", ENTER_KEY},
        Case{"keypad", "\x1bOq", Key::character('1')},
        // Known shapes the program has no use for are one bell key each.
        Case{"xterm", "\x1b[1;5A", UNASSIGNED_KEY}, Case{"xterm", "\x1b[1;2C", UNASSIGNED_KEY},
        Case{"xterm", "\x1b[23~", UNASSIGNED_KEY}, Case{"rxvt", "\x1b[2$", UNASSIGNED_KEY},
        Case{"rxvt", "\x1b[5^", UNASSIGNED_KEY}, Case{"private", "\x1b[?1;2c", UNASSIGNED_KEY},
        Case{"rxvt Alt+Up", "\x1b\x1b[A", UNASSIGNED_KEY},
        // Alt+key, including Alt with a UTF-8 character, is one key too.
        Case{"Alt+a",
             "\x1b"
             "a",
             UNASSIGNED_KEY},

        Case{"Alt+e acute", "\x1b\xc3\xa9", UNASSIGNED_KEY}));

TEST(KeyDecoder, SingleBytes) {
  const std::vector<std::pair<std::string, Key>> cases = {{"\r", ENTER_KEY},
                                                          {"\n", ENTER_KEY},
                                                          {"\x7f", BACKSPACE_KEY},
                                                          {"\b", BACKSPACE_KEY},
                                                          {"\t", TAB_KEY},
                                                          {"a", Key::character('a')},
                                                          {"~", Key::character('~')},
                                                          {" ", Key::character(' ')},
                                                          {"\x03", Key::character('\x03')},
                                                          {std::string(1, '\0'), CTRL_AT_KEY}};
  for (const auto& [bytes, key] : cases) {
    EXPECT_EQ(decode_all(bytes), std::vector<Key>{key}) << "byte " << int(bytes[0]);
  }
}

TEST(KeyDecoder, LoneEscWaitsForTheDelayThenIsTheEscKey) {
  KeyDecoder decoder;
  decoder.feed("\x1b");
  EXPECT_EQ(decoder.next(), std::nullopt);
  EXPECT_TRUE(decoder.incomplete());
  EXPECT_EQ(decoder.next(true), ESC_KEY);
  EXPECT_FALSE(decoder.incomplete());
}

TEST(KeyDecoder, EscFollowedByKeysAfterTheDelay) {
  KeyDecoder decoder;
  decoder.feed("\x1b");
  EXPECT_EQ(decoder.next(true), ESC_KEY);
  decoder.feed("x\x1b\x1b");
  EXPECT_EQ(decoder.next(), Key::character('x'));
  EXPECT_EQ(decoder.next(), std::nullopt);  // Esc Esc might still be rxvt's Alt+arrow
  EXPECT_EQ(decoder.next(true), ESC_KEY);
  EXPECT_EQ(decoder.next(true), ESC_KEY);
  EXPECT_EQ(decoder.next(true), std::nullopt);
}

TEST(KeyDecoder, KeysTypedAheadArriveInOneRead) {
  EXPECT_EQ(decode_all("12\x1b[D\x1b[3~\r\x1b[1;5Cz\x1b"),
            (std::vector<Key>{Key::character('1'), Key::character('2'), LEFT_KEY, DELETE_KEY,
                              ENTER_KEY, CTRL_RIGHT_KEY, Key::character('z'), ESC_KEY}));
}

// An unknown sequence is swallowed whole: none of its bytes may reach a field as typing.
TEST(KeyDecoder, UnknownSequencesBecomeOneKeyAndNothingPrintable) {
  const std::vector<std::string> unknown = {"\x1b[99~", "\x1b[1;3P",  "\x1b[200~",   "\x1bOz",
                                            "\x1b[[Z",  "\x1b[24;1R", "\x1b[<0;1;2M"};
  for (const auto& bytes : unknown) {
    EXPECT_EQ(decode_all(bytes + "k"), (std::vector<Key>{UNASSIGNED_KEY, Key::character('k')}))
        << testing::PrintToString(bytes);
  }
}

TEST(KeyDecoder, ASequenceCutShortIsSwallowedOnceTheInputIsIdle) {
  for (const std::string bytes : {"\x1b[", "\x1b[1;5", "\x1bO", "\x1b[[", "\x1b\x1b["}) {
    EXPECT_EQ(decode_all(bytes), std::vector<Key>{UNASSIGNED_KEY}) << testing::PrintToString(bytes);
  }
}

TEST(KeyDecoder, AControlByteEndsABrokenSequenceAndStaysAKey) {
  EXPECT_EQ(decode_all("\x1b[1\r"), (std::vector<Key>{UNASSIGNED_KEY, ENTER_KEY}));
  EXPECT_EQ(decode_all("\x1bO\x1b"), (std::vector<Key>{UNASSIGNED_KEY, ESC_KEY}));  // Alt+O, Esc
}

TEST(KeyDecoder, ARunawaySequenceIsCut) {
  const std::string runaway = "\x1b[" + std::string(100, '1');
  KeyDecoder decoder;
  decoder.feed(runaway);
  EXPECT_EQ(decoder.next(), UNASSIGNED_KEY);
  EXPECT_TRUE(decoder.incomplete());  // the rest of the digits follow as keys
}

TEST(KeyDecoder, Utf8CharacterIsOneKey) {
  const std::vector<std::pair<std::string, Key>> cases = {
      {"\xc3\xa9", Key::character('\x82')},      // e acute: PC byte 130
      {"\xc3\x87", Key::character('\x80')},      // C cedilla: 128
      {"\xe2\x96\xa0", Key::character('\xfe')},  // black square: 254
      {"\xc2\xb0", Key::character('\xf8')},      // degree sign: 248
      {"\xe2\x82\xac", UNASSIGNED_KEY},          // euro sign: not in the PC set
      {"\xf0\x9f\x98\x80", UNASSIGNED_KEY},      // an emoji
      {"\xe2\x98\xba", UNASSIGNED_KEY},          // smiling face: a control byte's glyph, not a key
  };
  for (const auto& [bytes, key] : cases) {
    EXPECT_EQ(decode_all(bytes), std::vector<Key>{key}) << testing::PrintToString(bytes);
    // And split after its first byte.
    KeyDecoder decoder;
    decoder.feed(bytes.substr(0, 1));
    EXPECT_EQ(decoder.next(), std::nullopt);
    decoder.feed(bytes.substr(1));
    EXPECT_EQ(decoder.next(), key);
  }
}

TEST(KeyDecoder, MalformedUtf8NeverGivesSeveralPrintableKeys) {
  // A stray continuation byte, a lead byte cut off by an ASCII letter, an overlong form, an
  // encoded surrogate, a lead byte that can never start a character.
  EXPECT_EQ(decode_all("\x80"), std::vector<Key>{UNASSIGNED_KEY});
  EXPECT_EQ(decode_all("\xc3"
                       "a"),
            (std::vector<Key>{UNASSIGNED_KEY, Key::character('a')}));
  EXPECT_EQ(decode_all("\xe0\x80\x80"), std::vector<Key>{UNASSIGNED_KEY});
  EXPECT_EQ(decode_all("\xed\xa0\x80"), std::vector<Key>{UNASSIGNED_KEY});
  EXPECT_EQ(decode_all("\xff"), std::vector<Key>{UNASSIGNED_KEY});
  EXPECT_EQ(decode_all("\xe2\x96"), std::vector<Key>{UNASSIGNED_KEY});  // cut off, then idle
}

// Alt+key in every form: Esc and whatever one byte follows it are one key no field takes, and
// the next key is whole again. Esc [, Esc O and Esc Esc start longer sequences, tested above.
TEST(KeyDecoder, EscAndAnyOtherByteIsOneUnassignedKey) {
  for (const bool utf8 : {true, false}) {
    for (int byte = 0; byte <= 0xFF; ++byte) {
      if (byte == '[' || byte == 'O' || byte == 0x1B) continue;
      const std::string bytes = "\x1b" + std::string(1, static_cast<char>(byte)) + "z";
      EXPECT_EQ(decode_all(bytes, utf8), (std::vector<Key>{UNASSIGNED_KEY, Key::character('z')}))
          << "Esc then byte " << byte << (utf8 ? " (UTF-8)" : "");
    }
  }
}

// The edges of UTF-8: the last code point, the first one past it, overlong and cut-off forms.
// However the bytes arrive, all at once or one read each, they give the same keys.
TEST(KeyDecoder, Utf8Boundaries) {
  const std::vector<std::pair<std::string, std::vector<Key>>> cases = {
      {"\xc1\x80", {UNASSIGNED_KEY, UNASSIGNED_KEY}},        // an overlong 2-byte form
      {"\xf4\x8f\xbf\xbf", {UNASSIGNED_KEY}},                // U+10FFFF, no PC character
      {"\xf4\x90\x80\x80", {UNASSIGNED_KEY}},                // past U+10FFFF
      {"\xe0\xa0!", {UNASSIGNED_KEY, Key::character('!')}},  // cut off by an ASCII byte
      {"\xf0\x90\x80!", {UNASSIGNED_KEY, Key::character('!')}},
      {"\xc2\xa0", {Key::character('\xff')}},  // no-break space: PC byte 255
  };
  for (const auto& [bytes, keys] : cases) {
    EXPECT_EQ(decode_all(bytes), keys) << testing::PrintToString(bytes);
    KeyDecoder decoder;
    std::vector<Key> byte_by_byte;
    for (char c : bytes) {
      decoder.feed(std::string_view(&c, 1));
      while (auto key = decoder.next()) byte_by_byte.push_back(*key);
    }
    while (auto key = decoder.next(true)) byte_by_byte.push_back(*key);
    EXPECT_EQ(byte_by_byte, keys) << "one read per byte: " << testing::PrintToString(bytes);
  }
}

TEST(KeyDecoder, WithoutUtf8EachHighByteIsItsOwnKey) {
  EXPECT_EQ(decode_all("\xc3\xa9", false),
            (std::vector<Key>{Key::character('\xc3'), Key::character('\xa9')}));
}

TEST(KeyDecoder, ClearDropsAHalfSequence) {
  KeyDecoder decoder;
  decoder.feed("\x1b[1;");
  decoder.clear();
  EXPECT_FALSE(decoder.incomplete());
  decoder.feed("5C");
  EXPECT_EQ(decoder.next(), Key::character('5'));
}

}  // namespace
}  // namespace spotentry
