#include "console/prompts.h"

#include <algorithm>
#include <string>

#include "common/text.h"

namespace spotentry {

namespace {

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

namespace {

// Runs `on_status_line` with the whole screen as the window and the status line cleared, then
// puts the entry window and the cursor back.
template <class OnStatusLine>
void at_status_line(Console& console, OnStatusLine&& on_status_line) {
  Screen& screen = console.screen;
  const int row = screen.cursor_row();
  const int column = screen.cursor_column();
  screen.set_full_window();
  screen.locate(STATUS_ROW, 1);
  screen.write(std::string(STATUS_WIDTH, ' '));
  screen.locate(STATUS_ROW, 1);
  on_status_line();
  screen.set_window(ENTRY_WINDOW_TOP, ENTRY_WINDOW_BOTTOM);
  screen.locate(row, column);
}

// A longer text would wrap onto the rows below the status line.
std::string_view cut_to_status_line(std::string_view text) {
  return text.substr(0, std::min<std::size_t>(text.size(), STATUS_WIDTH));
}

}  // namespace

void show_status(Console& console, std::string_view message) {
  at_status_line(console, [&] {
    console.screen.write_line(cut_to_status_line(message));
    if (message != CLEARING_MESSAGE) {
      console.screen.bell();
      console.pause.pause();
    }
  });
}

void show_note(Console& console, std::string_view note) {
  at_status_line(console, [&] { console.screen.write_line(cut_to_status_line(note)); });
}

bool ask_on_status_line(Console& console, std::string_view question) {
  bool yes = false;
  at_status_line(console, [&] {
    console.screen.write(cut_to_status_line(std::string(question) + "N"));
    const EditResult answer = ask_yes_no(console);
    yes = answer.end == EditEnd::ACCEPTED && answer.text == "Y";
  });
  show_status(console, CLEARING_MESSAGE);
  return yes;
}

void refuse(Console& console, std::string_view message) {
  show_status(console, message);
  drop_typed_ahead(console);
}

void drop_typed_ahead(Console& console) {
  console.keys.discard_waiting();
}

}  // namespace spotentry
