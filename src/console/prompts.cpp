#include "console/prompts.h"

#include <algorithm>
#include <string>

#include "common/text.h"

namespace spotentry {

namespace {

// The status line holds columns 1 to 79; column 80 is never touched.
constexpr int STATUS_WIDTH = Screen::COLUMNS - 1;
constexpr std::string_view CLEARING_MESSAGE = " ";

}  // namespace

EditResult ask_yes_no(Console& console) {
  Screen& screen = console.screen;
  // The default letter stands just left of the cursor: it is the proposed answer.
  screen.locate(screen.cursor_row(), screen.cursor_column() - 1);
  drop_typed_ahead(console);
  EditResult answer = edit_field(console, 0);
  answer.text = upper_case(std::string_view(answer.text).substr(0, 1));
  return answer;
}

void show_status(Console& console, std::string_view message) {
  Screen& screen = console.screen;
  const int row = screen.cursor_row();
  const int column = screen.cursor_column();

  screen.set_full_window();
  screen.locate(STATUS_ROW, 1);
  screen.write(std::string(STATUS_WIDTH, ' '));
  screen.locate(STATUS_ROW, 1);
  // A longer message would wrap onto the rows below the status line.
  screen.write_line(message.substr(0, std::min<std::size_t>(message.size(), STATUS_WIDTH)));
  if (message != CLEARING_MESSAGE) {
    screen.bell();
    console.pause.pause();
  }

  screen.set_window(ENTRY_WINDOW_TOP, ENTRY_WINDOW_BOTTOM);
  screen.locate(row, column);
}

void refuse(Console& console, std::string_view message) {
  show_status(console, message);
  drop_typed_ahead(console);
}

void drop_typed_ahead(Console& console) {
  console.keys.discard_waiting();
}

}  // namespace spotentry
