// The bytes a real terminal gets for the keys of an observer's session: the screen model's
// frames of a scripted run of the whole program drawn one after the other, as the terminal
// draws them, for the terminal types the program supports.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "console/key_script.h"
#include "support/recorded_run.h"
#include "support/sample_profile.h"
#include "support/temp_dir.h"
#include "terminal/renderer.h"
#include "terminal/terminfo.h"

namespace spotentry::testing {
namespace {

enum class KeyKind { OTHER, DAY_CHARACTER, NEXT_FIELD };

// A key script built piece by piece, with the kind of every key.
class Session {
 public:
  void add(const std::string& keys, KeyKind kind = KeyKind::OTHER) {
    script_ += keys;
    kinds_.insert(kinds_.end(), parse_key_script(keys).size(), kind);
  }
  // A day typed character by character: the day, Enter, the nine fields each ended by Enter
  // (the last one moves to the remark, on the row below), the remark and Enter.
  void day(const std::string& day, const std::vector<std::string>& fields,
           const std::string& remark) {
    add(day, KeyKind::DAY_CHARACTER);
    add("<Enter>", KeyKind::NEXT_FIELD);
    for (std::size_t i = 0; i < fields.size(); ++i) {
      add(fields[i]);
      add("<Enter>", i + 1 < fields.size() ? KeyKind::NEXT_FIELD : KeyKind::OTHER);
    }
    add(remark + "<Enter>");
  }
  const std::string& script() const { return script_; }
  KeyKind kind(std::size_t key) const { return key < kinds_.size() ? kinds_[key] : KeyKind::OTHER; }

 private:
  std::string script_;
  std::vector<KeyKind> kinds_;
};

// Sixteen days, enough for the entry window to scroll.
Session sixteen_days() {
  Session s;
  s.add("jan 1996<Enter><Enter>");
  for (int day = 1; day <= 16; ++day) {
    s.day(std::to_string(day), {"1", "930", "3", "12", "42", "2", "1", "8", "4"},
          day % 4 == 0 ? "faculae" : "");
  }
  s.add("<Esc>");
  return s;
}

// Bytes per key, for the keys of each kind.
using Figures = std::map<KeyKind, std::vector<std::size_t>>;

// Draws every frame of the run; the bytes of a frame go to the last key taken before it.
Figures draw_session(const RecordedRun& run, const Session& session, const char* term, bool utf8) {
  TerminalCapabilities caps;
  EXPECT_TRUE(read_capabilities(term, caps)) << term;
  Renderer renderer(caps, utf8, true);
  Figures figures;
  std::map<std::size_t, std::size_t> per_key;
  for (const Frame& frame : run.frames) {
    std::string out;
    renderer.draw(frame.screen, out);
    if (frame.keys_taken > 0) per_key[frame.keys_taken - 1] += out.size();
  }
  for (const auto& [key, bytes] : per_key) figures[session.kind(key)].push_back(bytes);
  return figures;
}

double mean(const std::vector<std::size_t>& values) {
  const std::size_t sum = std::accumulate(values.begin(), values.end(), std::size_t{0});
  return values.empty() ? 0.0 : static_cast<double>(sum) / static_cast<double>(values.size());
}

class RendererSession : public InTempDir {
 protected:
  RecordedRun run_session(const Session& session) {
    write_file(dir() / "SPROFILE.DAT", standard_profile("JD\r\nJane Observer\r\n1 Sun Street\r\n"
                                                        "\r\nUtopia\r\njane@example.org\r\n"));
    RecordedRun run = record_run(dir(), session.script());
    EXPECT_EQ(run.status, 0);
    EXPECT_FALSE(run.script_ran_out);
    return run;
  }
};

// The figures an observer on a slow link feels: each character typed into the day field and
// each move to the next field of the day line, with TERM=xterm-256color.
TEST_F(RendererSession, KeysOfADayLineCostFewBytes) {
  const Session session = sixteen_days();
  const RecordedRun run = run_session(session);
  const Figures figures = draw_session(run, session, "xterm-256color", true);
  const auto& typed = figures.at(KeyKind::DAY_CHARACTER);
  const auto& moves = figures.at(KeyKind::NEXT_FIELD);
  ASSERT_EQ(typed.size(), 9u + 7u * 2u);  // days 1 to 16
  ASSERT_EQ(moves.size(), 16u * 9u);
  std::printf("bytes per day-field key: mean %.1f, most %zu; per field move: mean %.1f, most %zu\n",
              mean(typed), *std::max_element(typed.begin(), typed.end()), mean(moves),
              *std::max_element(moves.begin(), moves.end()));
  for (std::size_t bytes : typed) EXPECT_LE(bytes, 16u);
  for (std::size_t bytes : moves) EXPECT_LE(bytes, 22u);
}

}  // namespace
}  // namespace spotentry::testing
