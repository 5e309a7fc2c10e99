#include "terminal/renderer.h"

#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "console/screen.h"
#include "support/pane_cells.h"
#include "terminal/terminal_emulator.h"
#include "terminal/terminfo.h"

namespace spotentry {
namespace {

using testing::cells_difference;
using testing::TerminalEmulator;

TerminalCapabilities described(const char* term) {
  TerminalCapabilities caps;
  EXPECT_TRUE(read_capabilities(term, caps)) << term;
  return caps;
}

// A terminal that can only place the cursor and write.
TerminalCapabilities bare_terminal() {
  TerminalCapabilities caps;
  caps.cup = "\x1b[%i%p1%d;%p2%dH";
  caps.clear = "\x1b[H\x1b[J";
  return caps;
}

const std::string GREY = "\x1b[37m";
const std::string YELLOW = "\x1b[93m";
const std::string BLOCK = "\xe2\x96\xa0";  // the blank-cell mark, UTF-8

// A renderer that has drawn a first screen, so each test looks at what one change costs.
class RendererTest : public ::testing::Test {
 protected:
  void start(TerminalCapabilities caps, bool utf8 = true, bool decscusr = true) {
    renderer_.emplace(std::move(caps), utf8, decscusr);
    next_frame();
  }
  std::string next_frame() {
    std::string out;
    renderer_->draw(screen_, out);
    return out;
  }
  void put(int row, int column, const std::string& text, int foreground = 7, int background = 0) {
    screen_.set_colour(foreground, background);
    screen_.locate(row, column);
    screen_.write(text);
    screen_.set_colour(7, 0);
  }

  Screen screen_;
  std::optional<Renderer> renderer_;
};

// The keys typed into a field: the typed character in grey, the mark of the next blank cell in
// the highlight, the cursor on the mark. Nothing resets the colours between keys.
TEST_F(RendererTest, ATypedKeySendsTheCharacterTheMarkAndOnlyTheColoursThatChange) {
  start(described("xterm-256color"));
  put(5, 3, "\xfe", 14);
  screen_.locate(5, 3);
  EXPECT_EQ(next_frame(), "\x1b[5;3H" + YELLOW + BLOCK + "\b");

  put(5, 3, "1");
  put(5, 4, "\xfe", 14);
  screen_.locate(5, 4);
  // The mark first, while the highlight is on; then back for the grey character.
  EXPECT_EQ(next_frame(), "\x1b[C" + BLOCK + "\b\b" + GREY + "1");

  put(5, 4, "2");
  put(5, 5, "\xfe", 14);
  screen_.locate(5, 5);
  EXPECT_EQ(next_frame(), "2" + YELLOW + BLOCK + "\b");

  EXPECT_EQ(next_frame(), "");  // nothing changed, nothing sent
}

struct MoveCase {
  int row;
  int column;
  std::string bytes;
};

class CursorMoves : public RendererTest, public ::testing::WithParamInterface<MoveCase> {};

// From row 10, column 40 of a screen whose row 10 reads "abc...z" from column 1.
TEST_P(CursorMoves, TakeTheShortestWay) {
  start(described("xterm-256color"));
  put(10, 1, "abcdefghijklmnopqrstuvwxyz");
  screen_.locate(10, 40);
  next_frame();
  screen_.locate(GetParam().row, GetParam().column);
  EXPECT_EQ(next_frame(), GetParam().bytes);
}

// Rewriting cells already shown beats moving over them: "ab" to column 3, a blank to 41.
INSTANTIATE_TEST_SUITE_P(Xterm, CursorMoves,
                         ::testing::Values(MoveCase{10, 39, "\b"}, MoveCase{10, 37, "\b\b\b"},
                                           MoveCase{10, 30, "\x1b[10D"}, MoveCase{10, 1, "\r"},
                                           MoveCase{10, 3, "\rab"}, MoveCase{10, 41, " "},
                                           MoveCase{10, 60, "\x1b[20C"}, MoveCase{11, 40, "\n"},
                                           MoveCase{9, 40, "\x1b[A"}, MoveCase{12, 1, "\r\n\n"},
                                           MoveCase{2, 5, "\x1b[2;5H"}, MoveCase{1, 1, "\x1b[H"}));

TEST_F(RendererTest, ATerminalWithoutRelativeMovesPlacesTheCursorEveryTime) {
  start(bare_terminal());
  screen_.locate(10, 39);
  EXPECT_EQ(next_frame(), "\x1b[10;39H");
}

// After the last column the cursor waits to wrap, which terminals treat differently: the next
// move starts with a carriage return or is absolute.
TEST_F(RendererTest, AfterTheLastColumnTheCursorIsPlacedAbsolutely) {
  start(described("xterm-256color"));
  screen_.locate(1, 79);
  next_frame();
  put(1, 80, "x");
  screen_.locate(1, 79);
  EXPECT_EQ(next_frame(), " " + GREY + "x\r\x1b[78C");
}

// A terminal that wraps as soon as its last cell is written would scroll the screen.
TEST_F(RendererTest, TheLastCellIsLeftAloneWhereWritingItWouldScroll) {
  for (bool late_wrap : {false, true}) {
    SCOPED_TRACE(late_wrap ? "wraps late" : "wraps at once");
    TerminalCapabilities caps = bare_terminal();
    caps.auto_margins = true;
    caps.late_wrap = late_wrap;
    screen_ = Screen();
    start(caps);
    put(25, 80, "x");
    screen_.locate(1, 1);
    EXPECT_EQ(next_frame().find('x') != std::string::npos, late_wrap);
  }
}

struct ColourCase {
  const char* term;
  int foreground;
  int background;
  std::string bytes;  // for 'x' drawn again in that colour, over a grey-on-black 'x'
};

class Colours : public RendererTest, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(Colours, ChangeOnlyWhatDiffers) {
  start(described(GetParam().term));
  put(1, 1, "x");
  screen_.locate(1, 2);
  next_frame();
  put(1, 1, "x", GetParam().foreground, GetParam().background);
  const std::string changed = next_frame();
  EXPECT_EQ(changed, GetParam().bytes);
  // And back again; the cursor stays where it was.
  put(1, 1, "x");
  const std::string back = next_frame();
  EXPECT_EQ(back.empty(), changed.empty());
  EXPECT_EQ(next_frame(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, Colours,
    ::testing::Values(
        // Sixteen colours: one half of the pair at a time.
        ColourCase{"xterm-256color", 7, 1, "\b\x1b[44mx"},
        ColourCase{"xterm-256color", 14, 0, "\b" + YELLOW + "x"},
        ColourCase{"xterm-256color", 9, 12, "\b\x1b[94m\x1b[101mx"},
        // Eight colours: a bright foreground is bold; a bright background is the plain one.
        ColourCase{"xterm", 14, 0, "\b\x1b[1m\x1b[33mx"}, ColourCase{"xterm", 7, 12, "\b\x1b[41mx"},
        ColourCase{"linux", 2, 4, "\b\x1b[32m\x1b[41mx"},
        // No colours: a coloured background is reverse video, a bright foreground bold.
        ColourCase{"vt100", 7, 1, "\b\x1b[7mx"}, ColourCase{"vt100", 15, 0, "\b\x1b[1mx"},
        ColourCase{"vt100", 3, 0, ""}));

// Bold goes off only with everything else: sgr0, then the colours again.
TEST_F(RendererTest, BoldOffResetsAndSetsBothColoursAgain) {
  start(described("xterm"));
  put(1, 1, "x", 14);
  screen_.locate(1, 2);
  next_frame();
  put(1, 1, "x");
  EXPECT_EQ(next_frame(), "\b\x1b(B\x1b[m\x1b[37m\x1b[40mx");
}

// The cells go out row by row or the current rendition's first, whichever is shorter; both
// orders begin with the yellow "a" here, drawn once. Row by row, "b" and "c" take a colour
// each; the other way "c" comes before "b" at the cost of moves, which pays only when the
// cursor is to end back on "b".
struct OrderCase {
  int cursor_column;
  std::string bytes;  // after the yellow "a"
};

class CellOrders : public RendererTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(CellOrders, TheShorterOrderGoesOut) {
  start(described("xterm-256color"));
  put(1, 1, "y", 14);
  screen_.locate(1, 2);
  next_frame();
  put(5, 1, "a", 14);
  put(5, 2, "b");
  put(5, 3, "c", 14);
  screen_.locate(5, GetParam().cursor_column);
  EXPECT_EQ(next_frame(), "\n\n\n\n\ba" + GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(Frames, CellOrders,
                         ::testing::Values(OrderCase{4, GREY + "b" + YELLOW + "c"},
                                           OrderCase{2, " c\b\b" + GREY + "b\b"}));

// A blank shows no foreground: it goes out in the bold yellow before it, and the yellow after
// it needs no colour again.
TEST_F(RendererTest, ABlankTakesTheRenditionItFinds) {
  start(described("xterm"));
  put(1, 1, "abc");
  screen_.locate(1, 4);
  next_frame();
  put(1, 1, "x y", 14);
  EXPECT_EQ(next_frame(), "\r\x1b[1m\x1b[33mx y");
}

TEST_F(RendererTest, GlyphsAreUtf8OrTheirAsciiStandIns) {
  for (bool utf8 : {true, false}) {
    screen_ = Screen();
    start(described("xterm-256color"), utf8);
    // A line, the blank-cell mark, a bar, a letter, a face.
    put(1, 1, std::string("\xc4\xfe\xb3") + "a\x01");
    screen_.locate(1, 1);
    const std::string line = "\xe2\x94\x80", bar = "\xe2\x94\x82", face = "\xe2\x98\xba";
    EXPECT_EQ(next_frame(), GREY + (utf8 ? line + BLOCK + bar + "a" + face : "-#|a?") + "\r");
  }
}

TEST_F(RendererTest, AScrollOfTheEntryWindowIsSentAsAScroll) {
  start(described("xterm-256color"));
  screen_.set_window(5, 20);
  for (int row = 5; row <= 20; ++row) screen_.write_line("day " + std::to_string(row));
  screen_.write("last");
  next_frame();
  // The window scrolls up one row; its new bottom row gets a text of its own.
  screen_.write_line();
  screen_.write("new");
  const std::string frame = next_frame();
  EXPECT_EQ(frame.rfind("\x1b[5;20r\x1b[20;1H\n\x1b[1;25r", 0), 0u) << frame;
  // The new row is written afresh, the fifteen others are not.
  EXPECT_LT(frame.size(), 2u * Screen::COLUMNS) << frame;
  EXPECT_NE(frame.find("new"), std::string::npos);
  EXPECT_EQ(frame.find("day"), std::string::npos);
}

TEST_F(RendererTest, AfterInvalidateEverythingIsDrawnAgain) {
  start(described("xterm-256color"));
  put(3, 3, "kept");
  screen_.locate(1, 1);
  next_frame();
  renderer_->invalidate();
  const std::string frame = next_frame();
  EXPECT_EQ(frame.rfind("\x1b[1;25r\x1b(B\x1b[m\x1b[H\x1b[2J", 0), 0u) << frame;
  EXPECT_NE(frame.find("kept"), std::string::npos);
}

TEST_F(RendererTest, CursorVisibilityAndShapeAreSentWhenTheyChange) {
  start(described("xterm-256color"));
  screen_.set_cursor_visible(false);
  EXPECT_EQ(next_frame(), "\x1b[?25l");
  EXPECT_EQ(next_frame(), "");
  screen_.set_cursor_visible(true);
  screen_.set_cursor_shape(BLOCK_CURSOR);
  EXPECT_EQ(next_frame(), "\x1b[?12l\x1b[?25h\x1b[1 q");
  // Without DECSCUSR a block is the very visible cursor.
  screen_ = Screen();
  start(described("linux"), true, false);
  screen_.set_cursor_shape(BLOCK_CURSOR);
  EXPECT_EQ(next_frame(), "\x1b[?25h\x1b[?0c\x1b[?25h\x1b[?8c");
}

TEST_F(RendererTest, BellsRungBetweenTwoFramesSoundOnce) {
  start(described("xterm-256color"));
  screen_.bell();
  screen_.bell();
  EXPECT_EQ(next_frame(), "\a");
  EXPECT_EQ(next_frame(), "");
}

TEST_F(RendererTest, TheNoticeClearsHidesTheCursorAndTheNextFrameDrawsAll) {
  start(described("xterm-256color"));
  renderer_->set_size(24, 70);
  std::string notice;
  renderer_->draw_notice({"Please make the window larger.", std::string(90, 'x')}, notice);
  EXPECT_NE(notice.find("\x1b[H\x1b[2J"), std::string::npos);
  EXPECT_NE(notice.find("Please make the window larger."), std::string::npos);
  EXPECT_NE(notice.find(std::string(70, 'x')), std::string::npos);
  EXPECT_EQ(notice.find(std::string(71, 'x')), std::string::npos);
  EXPECT_NE(notice.find("\x1b[?25l"), std::string::npos);
  renderer_->set_size(25, 80);
  EXPECT_NE(next_frame().find("\x1b[2J"), std::string::npos);
}

struct TerminalCase {
  std::string name;
  TerminalCapabilities caps;
  bool utf8;
};

void PrintTo(const TerminalCase& c, std::ostream* out) {
  *out << c.name << (c.utf8 ? " UTF-8" : " plain");
}

std::vector<TerminalCase> terminal_cases() {
  std::vector<TerminalCase> cases;
  for (const char* term :
       {"xterm", "xterm-256color", "screen", "tmux-256color", "linux", "rxvt", "vt100"}) {
    for (bool utf8 : {true, false}) cases.push_back({term, described(term), utf8});
  }
  // Only absolute moves; and relative ones without the parameterised forms and hpa.
  cases.push_back({"bare", bare_terminal(), true});
  TerminalCapabilities stepwise = described("vt100");
  stepwise.cuf.clear();
  stepwise.cub.clear();
  stepwise.cuu.clear();
  stepwise.cud.clear();
  stepwise.home.clear();
  cases.push_back({"vt100 without parameterised moves", stepwise, true});
  TerminalCapabilities no_scroll = described("xterm-256color");
  no_scroll.csr.clear();
  cases.push_back({"xterm-256color without a scroll region", no_scroll, true});
  return cases;
}

class RandomFrames : public ::testing::TestWithParam<TerminalCase> {};

// Screens changed at random, frame after frame, including scrolls of the entry window, a
// stop (the terminal drawn over, then everything drawn again) and a bigger window: whatever
// the renderer sends, a terminal that takes it must end up showing the model.
TEST_P(RandomFrames, LeaveTheTerminalShowingTheModel) {
  const TerminalCase& t = GetParam();
  for (int columns : {Screen::COLUMNS, Screen::COLUMNS + 12}) {
    SCOPED_TRACE(columns);
    std::mt19937 random(20260101);
    auto pick = [&random](int low, int high) {
      return std::uniform_int_distribution<int>(low, high)(random);
    };
    Screen screen;
    Renderer renderer(t.caps, t.utf8, true);
    renderer.set_size(Screen::ROWS, columns);
    TerminalEmulator terminal(Screen::ROWS, columns, t.utf8, t.caps.auto_margins, t.caps.late_wrap);
    const unsigned char characters[] = {' ', 'a', 'Z', '7', 0xFE, 0xC4, 0xB3, 0x01, 0x82};
    for (int frame = 0; frame < 300; ++frame) {
      for (int change = pick(1, 6); change > 0; --change) {
        switch (pick(0, 9)) {
          case 0:
            screen.set_window(5, 20);
            screen.locate(20, 1);
            screen.new_line();
            screen.set_full_window();
            break;
          case 1:
            screen.set_cursor_visible(pick(0, 3) != 0);
            break;
          case 2: {
            const int row = pick(1, Screen::ROWS);
            screen.set_colour(pick(0, 15), pick(0, 7));
            screen.locate(row, pick(1, Screen::COLUMNS - 10));
            screen.write("text " + std::to_string(frame));
            break;
          }
          default:
            screen.set_colour(pick(0, 15), pick(0, 15));
            screen.locate(pick(1, Screen::ROWS), pick(1, Screen::COLUMNS));
            screen.write(std::string(1, static_cast<char>(characters[pick(0, 8)])));
            break;
        }
      }
      screen.locate(pick(1, Screen::ROWS), pick(1, Screen::COLUMNS));
      if (frame == 150) {
        terminal.scribble();
        renderer.invalidate();
      }
      // Marks cleared with no frame in between cannot be trusted: the renderer compares all.
      if (frame % 50 == 25) {
        screen.clear_changes();
        screen.clear_changes();
      }
      std::string out;
      renderer.draw(screen, out);
      terminal.feed(out);
      // Mostly the marks are cleared after each frame, as the terminal does; now and then they
      // pile up over frames.
      if (pick(0, 9) != 0) screen.clear_changes();
      const std::string difference = cells_difference(terminal.cells(), screen, t.caps, t.utf8);
      ASSERT_EQ(difference, "") << "frame " << frame;
      if (screen.cursor_visible()) {
        ASSERT_EQ(terminal.cursor_row() + 1, screen.cursor_row()) << "frame " << frame;
        ASSERT_EQ(terminal.cursor_column() + 1, screen.cursor_column()) << "frame " << frame;
      }
      if (!t.caps.civis.empty()) {
        ASSERT_EQ(terminal.cursor_visible(), screen.cursor_visible()) << "frame " << frame;
      }
    }
  }
}

// A shard per terminal description, so they run side by side.
INSTANTIATE_TEST_SUITE_P(Shards, RandomFrames, ::testing::ValuesIn(terminal_cases()),
                         [](const ::testing::TestParamInfo<TerminalCase>& info) {
                           std::string name = info.param.name + (info.param.utf8 ? "_utf8" : "");
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

}  // namespace
}  // namespace spotentry
