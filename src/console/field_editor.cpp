#include "console/field_editor.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "console/keys.h"
#include "format/rules.h"

namespace spotentry {

namespace {

constexpr unsigned char BLANK = ' ';
constexpr int LAST_COLUMN = Screen::COLUMNS;

enum class Action {
  TYPE,
  ENTER,  // Enter and Down
  ESC,
  UP,
  LEFT,
  RIGHT,
  HOME,
  END,
  INSERT,
  DELETE,
  BACKSPACE,
  WORD_LEFT,
  WORD_RIGHT,
  BELL,
};

struct KeyAction {
  Key key;
  Action action;
};

const KeyAction KEY_ACTIONS[] = {
    {ENTER_KEY, Action::ENTER},
    {DOWN_KEY, Action::ENTER},
    {ESC_KEY, Action::ESC},
    {UP_KEY, Action::UP},
    {LEFT_KEY, Action::LEFT},
    {RIGHT_KEY, Action::RIGHT},
    {HOME_KEY, Action::HOME},
    {END_KEY, Action::END},
    {INSERT_KEY, Action::INSERT},
    {DELETE_KEY, Action::DELETE},
    {BACKSPACE_KEY, Action::BACKSPACE},
    {CTRL_LEFT_KEY, Action::WORD_LEFT},
    {CTRL_RIGHT_KEY, Action::WORD_RIGHT},
};

// Any key the table does not name only rings the bell.
Action action_of(Key key) {
  if (const auto c = key.as_character(); c && *c >= FIRST_PRINTABLE && *c <= LAST_PRINTABLE) {
    return Action::TYPE;
  }
  for (const auto& entry : KEY_ACTIONS) {
    if (entry.key == key) return entry.action;
  }
  return Action::BELL;
}

// The working state of one call. The row itself is the buffer; only positions and flags live
// here.
struct Edit {
  Screen& screen;
  int row;
  int start_column;
  bool fixed;
  int width;       // fixed field: the number of cells answered
  int end_column;  // fixed field: its last column, kept on the row
  int column;
  bool insert = false;
  bool replace_on_first_key;
  // Where the row ends for this field: column 80, or a word field's last own cell.
  int last_column = LAST_COLUMN;

  unsigned char cell(int c) const { return screen.character_at(row, c); }

  // Places the cursor before every write, so a write into column 80 never wraps to the next row.
  void put(int c, unsigned char character) {
    screen.locate(row, c);
    screen.write(std::string_view(reinterpret_cast<const char*>(&character), 1));
  }

  void place_cursor() { screen.locate(row, column); }

  void set_shape(CursorShape shape) {
    screen.set_cursor_visible(true);
    screen.set_cursor_shape(shape);
  }

  // The first blank cell at or right of `from`, or 0 when the row has none there.
  int first_blank_from(int from) const {
    for (int c = from; c <= last_column; ++c) {
      if (cell(c) == BLANK) return c;
    }
    return 0;
  }
};

void set_normal_colour(Screen& screen) {
  screen.set_colour(LIGHT_GREY, BLACK);
}

void highlight(Edit& edit, unsigned char shown) {
  edit.screen.set_colour(edit.insert ? LIGHT_MAGENTA : YELLOW, BLACK);
  edit.put(edit.column, shown == BLANK ? BLOCK_GLYPH : shown);
  set_normal_colour(edit.screen);
  edit.place_cursor();
}

void restore(Edit& edit, unsigned char shown) {
  edit.put(edit.column, shown);
  edit.place_cursor();
}

void move_to(Edit& edit, int column) {
  edit.column = std::clamp(column, 1, edit.last_column);
  edit.set_shape(UNDERLINE_CURSOR);
}

void step_left(Edit& edit) {
  edit.column = std::max(edit.column - 1, edit.start_column);
}

void type_character(Edit& edit, unsigned char character) {
  if (edit.replace_on_first_key) {
    // The first key of a word field replaces the proposed value: columns start..79 go blank.
    // A word field of its own cells blanks them all; one to the row's end leaves column 80.
    const int last = edit.last_column < LAST_COLUMN ? edit.last_column : LAST_COLUMN - 1;
    for (int c = edit.start_column; c <= last; ++c) edit.put(c, BLANK);
    move_to(edit, edit.start_column);
  }
  const int at = edit.column;
  if (edit.fixed && (at < edit.start_column || at > edit.end_column)) {
    // A fixed field takes characters only into its own cells: the caller keeps those alone,
    // and a character drawn beside them (in the prompt, or right of a full field) would be
    // shown but not kept, and left behind on the row.
    edit.screen.bell();
    return;
  }
  if (edit.insert) {
    // The last cell that takes part in the shift; its old character is pushed out.
    int last = at;
    if (edit.fixed) {
      last = edit.end_column;
    } else if (edit.cell(at) != BLANK) {
      // With no blank up to column 80 the character in column 80 falls off the row.
      const int blank = edit.first_blank_from(at);
      last = blank != 0 ? blank : edit.last_column;
    }
    for (int c = last; c > at; --c) edit.put(c, edit.cell(c - 1));
    edit.set_shape(BLOCK_CURSOR);
  }
  edit.put(at, character);
  edit.column = std::min(at + 1, edit.last_column);
}

void delete_at(Edit& edit) {
  const int at = edit.column;
  int last = 0;  // the last cell that takes its right neighbour's character
  if (edit.fixed) {
    if (at > edit.end_column) return;
    last = edit.end_column;
  } else {
    if (edit.cell(at) == BLANK) return;
    const int blank = edit.first_blank_from(at);
    last = blank != 0 ? blank - 1 : edit.last_column;
  }
  for (int c = at; c <= last; ++c) {
    // Right of column 80 there is nothing, which closes up as a blank.
    edit.put(c, c < edit.last_column ? edit.cell(c + 1) : BLANK);
  }
}

// To the first character of the next word, or to the end column.
void word_right(Edit& edit) {
  int c = edit.column;
  while (c < edit.end_column - 1 && edit.cell(c) != BLANK) ++c;
  c = std::min(c + 1, LAST_COLUMN);
  while (c < edit.end_column && edit.cell(c) == BLANK) ++c;
  move_to(edit, c);
}

// To the last character of the previous word; the start column is no bound.
void word_left(Edit& edit) {
  if (edit.column <= 2) return;
  int c = edit.column - 1;
  while (c > 2 && edit.cell(c) != BLANK) --c;
  --c;
  while (c > 1 && edit.cell(c) == BLANK) --c;
  move_to(edit, c);
}

std::string read_back(const Edit& edit) {
  if (edit.fixed) {
    std::string text = edit.screen.row_text(edit.row, edit.start_column, edit.end_column);
    // A field reaching past column 80 still answers its full width; the missing cells are blank.
    text.resize(static_cast<std::size_t>(edit.width), static_cast<char>(BLANK));
    return text;
  }
  int c = edit.start_column;
  while (c <= edit.last_column && edit.cell(c) == BLANK) ++c;
  const int first = c;
  while (c <= edit.last_column && edit.cell(c) != BLANK) ++c;
  return edit.screen.row_text(edit.row, first, c - 1);
}

void end_line(Edit& edit) {
  edit.place_cursor();
  edit.screen.new_line();
}

}  // namespace

namespace {

EditResult run_edit(Console& console, EditArg edit_arg, int word_cells) {
  // Keys typed ahead are kept: an observer typing from the notebook types on through a
  // warning, and the keys are meant for this field and the next. Who refuses a value, or
  // asks a question, throws them away (prompts.h).
  Screen& screen = console.screen;
  const bool fixed = edit_arg > 0;
  Edit edit{
      .screen = screen,
      .row = screen.cursor_row(),
      .start_column = screen.cursor_column(),
      .fixed = fixed,
      .width = fixed ? edit_arg : 0,
      .end_column = 0,
      .column = screen.cursor_column(),
      .insert = false,
      .replace_on_first_key = !fixed,
  };
  edit.end_column = fixed ? std::min(edit.start_column + edit_arg - 1, LAST_COLUMN) : 0;
  if (!fixed && word_cells > 0) {
    edit.last_column = std::min(edit.start_column + word_cells - 1, LAST_COLUMN);
  }
  set_normal_colour(screen);

  for (;;) {
    const unsigned char shown = edit.cell(edit.column);
    highlight(edit, shown);
    const Key key = console.keys.wait();
    restore(edit, shown);

    switch (action_of(key)) {
      case Action::TYPE:
        type_character(edit, *key.as_character());
        break;
      case Action::ENTER: {
        std::string text = read_back(edit);
        edit.set_shape(UNDERLINE_CURSOR);
        end_line(edit);
        return {EditEnd::ACCEPTED, std::move(text)};
      }
      case Action::ESC:
        end_line(edit);
        return {EditEnd::ESC, {}};
      case Action::UP:
        end_line(edit);
        return {EditEnd::UP, {}};
      case Action::LEFT:
        step_left(edit);
        move_to(edit, edit.column);
        break;
      case Action::RIGHT:
        move_to(edit, edit.column + 1);
        break;
      case Action::HOME:
        move_to(edit, edit.start_column);
        break;
      case Action::END:
        if (fixed) {
          move_to(edit, edit.end_column);
        } else {
          const int blank = edit.first_blank_from(edit.start_column);
          move_to(edit, blank != 0 ? blank : edit.last_column);
        }
        break;
      case Action::INSERT:
        edit.insert = !edit.insert;
        edit.set_shape(edit.insert ? BLOCK_CURSOR : UNDERLINE_CURSOR);
        break;
      case Action::DELETE:
        delete_at(edit);
        move_to(edit, edit.column);
        break;
      case Action::BACKSPACE:
        step_left(edit);
        delete_at(edit);
        move_to(edit, edit.column);
        break;
      case Action::WORD_LEFT:
        if (fixed) {
          word_left(edit);
        } else {
          screen.bell();
        }
        break;
      case Action::WORD_RIGHT:
        if (fixed) {
          word_right(edit);
        } else {
          screen.bell();
        }
        break;
      case Action::BELL:
        screen.bell();
        break;
    }
    edit.replace_on_first_key = false;
    edit.place_cursor();
  }
}

}  // namespace

EditResult edit_field(Console& console, EditArg edit_arg) {
  return run_edit(console, edit_arg, 0);
}

EditResult edit_word_field(Console& console, int cells) {
  return run_edit(console, 0, cells);
}

}  // namespace spotentry
