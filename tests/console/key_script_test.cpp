#include "console/key_script.h"

#include <gtest/gtest.h>

#include <vector>

namespace spotentry {
namespace {

TEST(KeyScript, NamesBytesAndLineEnds) {
  const auto keys = parse_key_script("a<Enter><up><C-Left><c-right><lt>\n<#27><#0,73><F1><BS>z\r\n");
  const std::vector<Key> expected = {"a",        KEY_ENTER, KEY_UP,  KEY_CTRL_LEFT,
                                     KEY_CTRL_RIGHT, "<", KEY_ESC, KEY_PAGE_UP,
                                     extended_key(59), KEY_BACKSPACE, "z"};
  ASSERT_EQ(keys.size(), expected.size());
  for (std::size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(keys[i].key, expected[i]) << i;
    EXPECT_FALSE(keys[i].typed_ahead);
  }
}

TEST(KeyScript, RefusesUnknownNamesAndOpenBrackets) {
  EXPECT_THROW(parse_key_script("<Bogus>"), KeyScriptError);
  EXPECT_THROW(parse_key_script("abc<Enter"), KeyScriptError);
  EXPECT_THROW(parse_key_script("<#256>"), KeyScriptError);
  EXPECT_THROW(parse_key_script("<F11>"), KeyScriptError);
}

TEST(KeyScript, OnlyTypedAheadKeysWaitBeforeTheProgramAsks) {
  ScriptedKeys keys("<Ahead>x<Ahead><Del>y");
  EXPECT_EQ(keys.poll(), Key("x"));
  EXPECT_EQ(keys.poll(), KEY_DELETE);
  EXPECT_EQ(keys.poll(), std::nullopt);  // y is pressed only when the program waits
  EXPECT_EQ(keys.wait(), "y");
  EXPECT_THROW(keys.wait(), KeyScriptExhausted);
}

}  // namespace
}  // namespace spotentry
