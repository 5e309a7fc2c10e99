// The cursor cell of a field as a real terminal shows it: yellow on black in overwrite mode,
// light magenta on black in insert mode, the rest of the row light grey on black. Read back from
// tmux cell by cell, so any sequences that give those colours pass; a terminal without colours
// shows the highlight in bold or reverse and is sent no colour at all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/screen.h"
#include "support/pane_cells.h"
#include "support/sample_profile.h"
#include "support/temp_dir.h"
#include "support/tmux_session.h"

namespace spotentry::testing {
namespace {

constexpr int MONTH_ROW = 2;
constexpr int MONTH_COLUMN = 18;

// The ANSI colour (0-15) a terminal shows for a colour of the PC palette: the same eight
// colours in another order, the bright ones eight further on.
int ansi_of(int pc_colour) {
  constexpr int ANSI_ORDER[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return ANSI_ORDER[pc_colour & 7] + (pc_colour & 8);
}

// Whether the cell shows the PC colours meant: on a colour terminal the foreground exactly (the
// normal grey may also be the terminal's default) and a black background (or the default,
// which the program takes as black); without colours, only whether it stands out.
::testing::AssertionResult looks_as_meant(const PaneCell& cell, int foreground, bool colours,
                                          bool emphasised) {
  auto fail = [&] {
    return ::testing::AssertionFailure()
           << "cell U+" << std::hex << static_cast<unsigned>(cell.glyph) << std::dec
           << ": foreground " << cell.foreground << ", background " << cell.background
           << (cell.bold ? ", bold" : "") << (cell.reverse ? ", reverse" : "");
  };
  if (!colours) {
    if (cell.foreground != -1 || cell.background != -1) return fail() << " (no colours here)";
    if ((cell.bold || cell.reverse) != emphasised) return fail() << " (emphasis)";
    return ::testing::AssertionSuccess();
  }
  const int shown = shown_foreground(cell);
  const bool grey = foreground == LIGHT_GREY && (shown == -1 || shown == ansi_of(LIGHT_GREY));
  if (!grey && shown != ansi_of(foreground)) {
    return fail() << " (meant ANSI " << ansi_of(foreground) << ")";
  }
  if (cell.reverse || (cell.background != -1 && cell.background != ansi_of(BLACK))) {
    return fail() << " (meant on black)";
  }
  return ::testing::AssertionSuccess();
}

struct Terminal {
  const char* term;
  bool colours;
};

void PrintTo(const Terminal& terminal, std::ostream* out) {
  *out << terminal.term;
}

class HighlightInTmux : public InTempDir, public ::testing::WithParamInterface<Terminal> {
 protected:
  // The month row's cells once the cursor cell shows `foreground` (with emphasis, without
  // colours).
  static std::vector<PaneCell> month_row_showing(TmuxSession& session, int foreground,
                                                 bool colours) {
    std::vector<PaneCell> row;
    TmuxSession::wait_until([&] {
      row = parse_pane(session.capture_with_attributes(), MONTH_ROW, MONTH_COLUMN)[MONTH_ROW - 1];
      return static_cast<bool>(looks_as_meant(row[MONTH_COLUMN - 1], foreground, colours, true));
    });
    return row;
  }
};

TEST_P(HighlightInTmux, CursorCellShowsTheColourOfTheMode) {
  SPOTENTRY_SKIP_WITHOUT_TMUX();
  const Terminal& terminal = GetParam();
  write_file("SPROFILE.DAT", standard_profile("JD\r\nJane Observer\r\n\r\n\r\n\r\n\r\n"));
  TmuxSession session(TmuxOptions()
                          .with_term(terminal.term)
                          .in_folder(dir())
                          .with_env("LANG", "C.UTF-8")
                          .with_args({"--status-pause", "0"}));
  ASSERT_TRUE(session.wait_for_cursor(MONTH_ROW, MONTH_COLUMN)) << session.capture();

  for (const auto& [mode, colour, key] :
       {std::tuple{"overwrite", YELLOW, ""}, std::tuple{"insert", LIGHT_MAGENTA, "IC"}}) {
    SCOPED_TRACE(mode);
    if (*key != '\0') session.send_keys({key});
    const std::vector<PaneCell> row = month_row_showing(session, colour, terminal.colours);
    ASSERT_GE(row.size(), static_cast<std::size_t>(MONTH_COLUMN)) << session.capture();
    // The empty cell under the cursor shows the block mark in the mode's colour.
    EXPECT_EQ(row[MONTH_COLUMN - 1].glyph, U'\u25A0');
    EXPECT_TRUE(looks_as_meant(row[MONTH_COLUMN - 1], colour, terminal.colours, true));
    // The prompt before it keeps the normal colour.
    for (int column = 1; column < MONTH_COLUMN; ++column) {
      EXPECT_TRUE(looks_as_meant(row[column - 1], LIGHT_GREY, terminal.colours, false))
          << "column " << column;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Terminals, HighlightInTmux,
                         ::testing::Values(Terminal{"xterm-256color", true},
                                           Terminal{"screen", true}, Terminal{"vt100", false}),
                         [](const auto& info) { return case_name(info.param.term); });

}  // namespace
}  // namespace spotentry::testing
