#include "console/key_recording.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/key_script.h"
#include "support/temp_dir.h"

namespace spotentry {
namespace {

using testing::InTempDir;

// Every key a terminal can give: each character byte, and each extended key.
std::vector<Key> every_key() {
  std::vector<Key> keys;
  for (int code = 0; code <= 255; ++code) keys.push_back(Key::character(static_cast<char>(code)));
  for (int code = 0; code <= 255; ++code) keys.push_back(Key::from_scan_code(code));
  return keys;
}

std::string printable(Key key) {
  return ::testing::PrintToString(key);
}

// The formatter is the parser's inverse: every key, alone and in one long script with every
// other key typed ahead, reads back as itself.
TEST(KeyRecordingFormat, EveryKeyReadsBackAsItself) {
  std::string script;
  bool ahead = false;
  for (const Key& key : every_key()) {
    const std::optional<std::string> written = format_key(key);
    ASSERT_TRUE(written.has_value()) << printable(key);
    ScriptedKeys alone(*written);
    EXPECT_EQ(alone.wait(), key) << *written;
    EXPECT_EQ(alone.remaining(), 0u) << *written;
    script += (ahead ? "<Ahead>" : "") + *written;
    ahead = !ahead;
  }
  ScriptedKeys all(script);
  ahead = false;
  for (const Key& key : every_key()) {
    if (ahead) {
      EXPECT_EQ(all.poll(), key) << printable(key);
    } else {
      EXPECT_EQ(all.poll(), std::nullopt) << printable(key);
      EXPECT_EQ(all.wait(), key) << printable(key);
    }
    ahead = !ahead;
  }
  EXPECT_EQ(all.remaining(), 0u);
}

TEST(KeyRecordingFormat, WritesNamesAndCodesAsAScriptWouldHoldThem) {
  const std::vector<std::pair<Key, std::string>> cases = {
      {Key::character('a'), "a"},         {Key::character('<'), "<lt>"},
      {Key::character('>'), ">"},         {ENTER_KEY, "<Enter>"},
      {Key::character('\n'), "<#10>"},    {ESC_KEY, "<Esc>"},
      {Key::character('\x82'), "<#130>"}, {CTRL_LEFT_KEY, "<C-Left>"},
      {function_key(10), "<F10>"},        {Key::from_scan_code(1), "<#0,1>"}};
  for (const auto& [key, written] : cases) EXPECT_EQ(format_key(key), written) << written;
  // No terminal gives keys of other shapes; the notation has no form for them.
  EXPECT_EQ(format_key(Key(KeyCode::UP, SHIFT)), std::nullopt);
  EXPECT_EQ(format_key(Key(KeyCode{'a'}, CTRL)), std::nullopt);
}

class KeyRecordingFile : public InTempDir {};

// Each key is in the file as soon as it is handed out; keys taken by poll() are marked typed
// ahead, and a line ends after each Enter.
TEST_F(KeyRecordingFile, WritesEachKeyAsItIsHandedOut) {
  ScriptedKeys scripted("<Ahead>q<Ahead><Del>x<Enter><Up>");
  KeyRecording recording("session.keys");
  KeySource& keys = recording.record(scripted);

  EXPECT_EQ(keys.poll(), Key::character('q'));
  EXPECT_EQ(keys.poll(), DELETE_KEY);
  EXPECT_EQ(keys.poll(), std::nullopt);
  EXPECT_EQ(read_file("session.keys"), "<Ahead>q<Ahead><Del>");
  EXPECT_EQ(keys.wait(), Key::character('x'));
  EXPECT_EQ(read_file("session.keys"), "<Ahead>q<Ahead><Del>x");
  EXPECT_EQ(keys.wait(), ENTER_KEY);
  EXPECT_EQ(keys.wait(), UP_KEY);
  EXPECT_EQ(read_file("session.keys"), "<Ahead>q<Ahead><Del>x<Enter>\n<Up>");
  EXPECT_EQ(recording.failure(), std::nullopt);
  EXPECT_THROW(keys.wait(), KeyScriptExhausted);
}

// Keys waiting when a field starts, as a terminal drops them: only discard_waiting() sees them
// (the lone Esc was still incomplete, so poll() would not have given it).
class WaitingKeys : public KeySource {
 public:
  std::optional<Key> poll() override { return std::nullopt; }
  Key wait() override { return Key::character('w'); }
  std::vector<Key> discard_waiting() override { return {Key::character('q'), ESC_KEY}; }
};

// The keys a field throws away are written typed ahead, so a replay throws them away too.
TEST_F(KeyRecordingFile, KeysThrownAwayAreWrittenTypedAhead) {
  WaitingKeys terminal;
  KeyRecording recording("session.keys");
  KeySource& keys = recording.record(terminal);
  EXPECT_EQ(keys.discard_waiting(), (std::vector<Key>{Key::character('q'), ESC_KEY}));
  EXPECT_EQ(keys.wait(), Key::character('w'));
  EXPECT_EQ(read_file("session.keys"), "<Ahead>q<Ahead><Esc>w");
}

TEST_F(KeyRecordingFile, AFileThatCannotBeMadeIsRefusedAtOnce) {
  try {
    KeyRecording recording("no-such-folder/session.keys");
    FAIL() << "made a recording in a missing folder";
  } catch (const KeyRecordingError& e) {
    EXPECT_STREQ(e.what(),
                 "cannot write the key recording no-such-folder/session.keys: No such file or "
                 "directory");
  }
}

// A recording that cannot be written stops, says why, and the keys still reach the program.
TEST_F(KeyRecordingFile, AFailedWriteStopsTheRecordingNotTheRun) {
  ScriptedKeys scripted("ab");
  KeyRecording recording("/dev/full");
  KeySource& keys = recording.record(scripted);
  EXPECT_EQ(keys.wait(), Key::character('a'));
  EXPECT_EQ(recording.failure(),
            "cannot write the key recording /dev/full: No space left on device (it lacks the "
            "keys from then on)");
  EXPECT_EQ(keys.wait(), Key::character('b'));
}

}  // namespace
}  // namespace spotentry
