#include "console/key_script.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "console/key_script_file.h"
#include "support/temp_dir.h"

namespace spotentry {
namespace {

std::vector<Key> keys_of(const std::vector<ScriptedKey>& scripted) {
  std::vector<Key> keys;
  for (const auto& key : scripted) keys.push_back(key.key);
  return keys;
}

TEST(KeyScript, NamesBytesAndLineEnds) {
  const auto keys =
      parse_key_script("a<Enter><up><C-Left><c-right><lt>\n<#27><#0,73><F1><BS>z\r\n");
  const std::vector<Key> expected = {
      Key::character('a'), ENTER_KEY, UP_KEY,      CTRL_LEFT_KEY,           CTRL_RIGHT_KEY,
      Key::character('<'), ESC_KEY,   PAGE_UP_KEY, Key::from_scan_code(59), BACKSPACE_KEY,
      Key::character('z')};
  ASSERT_EQ(keys.size(), expected.size());
  for (std::size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(keys[i].key, expected[i]) << i;
    EXPECT_FALSE(keys[i].typed_ahead);
  }
}

// A zero byte is the key of code 0, never the start of an extended key; a CR on its own is Enter.
TEST(KeyScript, ZeroBytesAndLoneCarriageReturnsAreKeys) {
  const std::string script("\0\0H\rx", 5);
  EXPECT_EQ(keys_of(parse_key_script(script)),
            (std::vector<Key>{Key::character('\0'), Key::character('\0'), Key::character('H'),
                              ENTER_KEY, Key::character('x')}));
  EXPECT_EQ(keys_of(parse_key_script("<#0>")), std::vector<Key>{Key::character('\0')});
}

TEST(KeyScript, RefusesUnknownNamesAndOpenBrackets) {
  const struct {
    std::string script, message;
  } cases[] = {
      {"<Bogus>", "unknown key name <Bogus> in the key script"},
      {"abc<Enter", "a '<' without its '>' in the key script (write <lt> for a '<')"},
      {"<#256>", "unknown key name <#256> in the key script"},
      {"<F11>", "unknown key name <F11> in the key script"},
      // An endless name is cut short rather than read to its end.
      {"<" + std::string(1 << 20, 'a') + ">",
       "unknown key name <" + std::string(33, 'a') + "...> in the key script"},
  };
  for (const auto& c : cases) {
    try {
      parse_key_script(c.script);
      ADD_FAILURE() << c.script.substr(0, 40) << " was accepted";
    } catch (const KeyScriptError& e) {
      EXPECT_EQ(e.what(), c.message);
    }
  }
}

TEST(KeyScript, OnlyTypedAheadKeysWaitBeforeTheProgramAsks) {
  ScriptedKeys keys("<Ahead>x<Ahead><Del>y");
  EXPECT_EQ(keys.remaining(), 3u);
  EXPECT_EQ(keys.poll(), Key::character('x'));
  EXPECT_EQ(keys.poll(), DELETE_KEY);
  EXPECT_EQ(keys.poll(), std::nullopt);  // y is pressed only when the program waits
  EXPECT_EQ(keys.remaining(), 1u);
  EXPECT_EQ(keys.wait(), Key::character('y'));
  EXPECT_EQ(keys.remaining(), 0u);
  EXPECT_THROW(keys.wait(), KeyScriptExhausted);
}

// A bad name is reported when the program asks for it, after the good keys before it.
TEST(KeyScript, ABadNameIsReportedWhenReached) {
  ScriptedKeys keys("ab<Nonsense>");
  EXPECT_EQ(keys.wait(), Key::character('a'));
  EXPECT_EQ(keys.wait(), Key::character('b'));
  EXPECT_THROW(keys.wait(), KeyScriptError);
}

// Keys come from a pipe as they are written: nothing waits for the end of the script.
TEST(KeyScriptReader, TakesKeysFromAPipeBeforeItsEnd) {
  int pipe_ends[2];
  ASSERT_EQ(pipe(pipe_ends), 0);
  ScriptedKeys keys{KeyScriptReader(pipe_ends[0])};
  const std::string first = "a<Enter>";
  ASSERT_EQ(write(pipe_ends[1], first.data(), first.size()), static_cast<ssize_t>(first.size()));
  EXPECT_EQ(keys.wait(), Key::character('a'));
  EXPECT_EQ(keys.wait(), ENTER_KEY);
  const std::string second = "<Es";
  ASSERT_EQ(write(pipe_ends[1], second.data(), second.size()), 3);
  ASSERT_EQ(write(pipe_ends[1], "c>", 2), 2);
  close(pipe_ends[1]);
  EXPECT_EQ(keys.wait(), ESC_KEY);
  EXPECT_THROW(keys.wait(), KeyScriptExhausted);
  close(pipe_ends[0]);
}

class KeyScriptFileTest : public testing::InTempDir {};

// A file is read in pieces: names and line ends that straddle the pieces come out whole.
TEST_F(KeyScriptFileTest, NamesAcrossTheReadBuffersEdgeComeOutWhole) {
  for (const std::size_t filler : {4088u, 4090u, 4093u, 4095u, 4096u, 8190u}) {
    const std::string script = std::string(filler, 'x') + "<Enter>\r\n<F10>y";
    write_file("keys", script);
    KeyScriptFile file("keys");
    KeyScriptReader reader = file.reader();
    std::vector<Key> keys;
    while (auto key = reader.next()) keys.push_back(key->key);
    EXPECT_EQ(keys, keys_of(parse_key_script(script))) << filler;
    ASSERT_EQ(keys.size(), filler + 3) << filler;
    EXPECT_EQ(keys[filler], ENTER_KEY) << filler;
  }
}

TEST_F(KeyScriptFileTest, RefusesAFolderAndChecksAWholeFileFirst) {
  EXPECT_THROW(KeyScriptFile("."), KeyScriptReadError);
  EXPECT_THROW(KeyScriptFile("missing"), KeyScriptReadError);
  write_file("late", std::string(10000, 'x') + "<Nonsense>");
  EXPECT_THROW(KeyScriptFile("late"), KeyScriptError);
  // The check leaves the file at its start for the run.
  write_file("good", "ab");
  KeyScriptFile good("good");
  ScriptedKeys keys(good.reader());
  EXPECT_EQ(keys.wait(), Key::character('a'));
  EXPECT_EQ(keys.wait(), Key::character('b'));
  EXPECT_THROW(keys.wait(), KeyScriptExhausted);
}

}  // namespace
}  // namespace spotentry
