// The same keys typed into the real program in tmux under every supported terminal type, in a
// UTF-8 and in a plain locale: after every step the pane must show what the screen model shows
// (each character, its colours as that terminal can show them, the cursor).
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "console/key_script.h"
#include "support/pane_cells.h"
#include "support/recorded_run.h"
#include "support/sample_profile.h"
#include "support/temp_dir.h"
#include "support/tmux_session.h"
#include "terminal/renderer.h"
#include "terminal/terminfo.h"

namespace spotentry::testing {
namespace {

// One step: text typed literally, then a named key (the key script's name; empty: none).
struct Step {
  std::string text;
  std::string key;
};

// tmux's name of a key of a key script.
std::string tmux_name(const std::string& key) {
  if (key == "Esc") return "Escape";
  if (key == "Ins") return "IC";
  if (key == "Del") return "DC";
  if (key == "BS") return "BSpace";
  return key;  // Enter, Up, Home ... are named alike
}

std::vector<Step> steps() {
  std::vector<Step> s;
  // The month key by key, with a slip mended.
  for (const char* key : {"j", "a", "m"}) s.push_back({key, ""});
  s.push_back({"", "BS"});
  for (const char* key : {"n", " ", "1", "9", "9", "6"}) s.push_back({key, ""});
  s.push_back({"", "Enter"});
  s.push_back({"", "Enter"});  // the proposed report name
  // The first day key by key: a refused day, editing keys in insert mode, a step back.
  s.push_back({"32", "Enter"});
  s.push_back({"1", ""});
  s.push_back({"", "Enter"});
  s.push_back({"1", "Enter"});
  for (const char* key : {"9", "3", "0"}) s.push_back({key, ""});
  for (const char* key : {"Home", "Ins", "Right", "Left", "End", "Ins", "BS", "Left", "Del"}) {
    s.push_back({"", key});
  }
  s.push_back({"0", "Enter"});
  s.push_back({"3", "Enter"});
  s.push_back({"", "Up"});
  s.push_back({"", "Enter"});
  for (const char* field : {"12", "42", "2", "1", "8", "4"}) s.push_back({field, "Enter"});
  s.push_back({"faculae near the limb", "Enter"});
  // Whole answers from then on, until the entry window has scrolled a few times.
  for (int day = 2; day <= 18; ++day) {
    s.push_back({std::to_string(day), "Enter"});
    for (const char* field : {"2", "1000", "2", "7", "27", "1", "1", "4", "3"}) {
      s.push_back({field, "Enter"});
    }
    s.push_back({day % 3 == 0 ? "clouds" : "", "Enter"});
  }
  s.push_back({"", "Esc"});
  return s;
}

std::string key_script(const Step& step) {
  return step.text + (step.key.empty() ? "" : "<" + step.key + ">");
}

// Empty when the pane shows the frame; otherwise the first difference.
std::string difference(const TmuxSession::PaneState& pane, const Screen& frame,
                       const TerminalCapabilities& caps, bool utf8) {
  const std::string cells =
      cells_difference(parse_pane(pane.cells, Screen::ROWS, Screen::COLUMNS), frame, caps, utf8);
  if (!cells.empty()) return cells;
  const bool visible = frame.cursor_visible();
  if (!caps.civis.empty() && pane.cursor_visible != visible) {
    return std::string("the cursor is ") + (pane.cursor_visible ? "shown" : "hidden");
  }
  if (visible &&
      (pane.cursor.row != frame.cursor_row() || pane.cursor.column != frame.cursor_column())) {
    return "the cursor is at row " + std::to_string(pane.cursor.row) + " column " +
           std::to_string(pane.cursor.column) + ", the model's at row " +
           std::to_string(frame.cursor_row()) + " column " + std::to_string(frame.cursor_column());
  }
  return "";
}

const std::string PROFILE =
    standard_profile("JD\r\nJane Observer\r\n1 Sun Street\r\n\r\nUtopia\r\njane@example.org\r\n");
constexpr const char* CLOCK = "1996-02-01 20:15:30.25";

using Params = std::tuple<const char*, const char*>;  // TERM, locale

class ScreenMatchesModel : public InTempDir, public ::testing::WithParamInterface<Params> {};

TEST_P(ScreenMatchesModel, AtEveryStep) {
  SPOTENTRY_SKIP_WITHOUT_TMUX();
  const auto [term, locale] = GetParam();
  const bool utf8 = std::string(locale) != "C";
  TerminalCapabilities caps;
  ASSERT_TRUE(read_capabilities(term, caps)) << term;

  const std::vector<Step> all = steps();
  std::string script;
  std::vector<std::size_t> keys_after;  // keys taken once each step is typed
  for (const Step& step : all) {
    script += key_script(step);
    keys_after.push_back(parse_key_script(script).size());
  }
  std::filesystem::create_directory(dir() / "model");
  std::filesystem::create_directory(dir() / "terminal");
  write_file(dir() / "model" / "SPROFILE.DAT", PROFILE);
  write_file(dir() / "terminal" / "SPROFILE.DAT", PROFILE);
  const auto reading = parse_clock_reading(CLOCK);
  ASSERT_TRUE(reading.has_value());
  const RecordedRun model = record_run(dir() / "model", script, *reading);
  ASSERT_EQ(model.status, 0);

  // The screen the program waits on once `keys` keys are taken: the last frame shown then.
  auto frame_after = [&model](std::size_t keys) -> const Frame* {
    const Frame* found = nullptr;
    for (const Frame& frame : model.frames) {
      if (frame.keys_taken == keys) found = &frame;
    }
    return found;
  };

  TmuxSession session(TmuxOptions()
                          .with_term(term)
                          .in_folder(dir() / "terminal")
                          .with_env("LANG", locale)
                          .with_env("LC_ALL", locale)
                          .with_args({"--clock", CLOCK, "--status-pause", "0"}));
  // The pane shows the frame, and the program waits for the next key: a message held by a
  // pause may look like the screen that follows it, and keys typed before a field asks for them
  // are dropped.
  auto wait_for = [&](const Frame& frame, const std::string& after) {
    const auto shown = session.wait_for_pane([&](const TmuxSession::PaneState& pane) {
      return difference(pane, frame.screen, caps, utf8);
    });
    if (!shown) {
      return ::testing::AssertionFailure() << "after " << after << ": " << shown.message();
    }
    if (!session.wait_until_idle()) {
      return ::testing::AssertionFailure() << "after " << after << ": the program never waited "
                                           << "for a key\n"
                                           << session.capture();
    }
    return ::testing::AssertionSuccess();
  };

  const Frame* first = frame_after(0);
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(wait_for(*first, "the start"));
  for (std::size_t i = 0; i + 1 < all.size(); ++i) {
    if (all[i].key.empty()) {
      session.send_text(all[i].text);
    } else {
      session.send_answer(all[i].text, tmux_name(all[i].key));
    }
    const Frame* frame = frame_after(keys_after[i]);
    ASSERT_NE(frame, nullptr) << "step " << i;
    ASSERT_TRUE(wait_for(*frame, "step " + std::to_string(i) + " \"" + key_script(all[i]) + "\""));

    // Once a day is in: the window made too small and big again, then the program stopped, its
    // screen drawn over, and continued. Each time the whole screen must come back.
    if (all[i].text == "faculae near the limb") {
      session.resize(70, 25);
      ASSERT_TRUE(session.wait_for_text("Please make the window")) << session.capture();
      session.resize(80, 25);
      ASSERT_TRUE(wait_for(*frame, "the window's size back"));
      ASSERT_TRUE(session.signal_program(SIGSTOP));
      const std::string tty = session.format("#{pane_tty}");
      {
        std::ofstream pane(tty, std::ios::binary);
        pane << "\x1b[0m\x1b[2J\x1b[H\x1b[44mdrawn over\r\n\x1b[?25l";
      }
      ASSERT_TRUE(session.wait_for_text("drawn over")) << session.capture();
      ASSERT_TRUE(session.signal_program(SIGCONT));
      ASSERT_TRUE(wait_for(*frame, "a stop"));
    }
  }
  session.send_keys({"Escape"});
  EXPECT_EQ(session.wait_for_exit(), 0) << session.capture();
  EXPECT_EQ(session.stty_after(), session.stty_before());
}

INSTANTIATE_TEST_SUITE_P(Terminals, ScreenMatchesModel,
                         ::testing::Combine(::testing::Values("xterm", "xterm-256color", "screen",
                                                              "tmux-256color", "linux", "rxvt",
                                                              "vt100"),
                                            ::testing::Values("C.UTF-8", "C")),
                         [](const ::testing::TestParamInfo<Params>& info) {
                           return case_name(std::string(std::get<0>(info.param)) + "_" +
                                            std::get<1>(info.param));
                         });

}  // namespace
}  // namespace spotentry::testing
