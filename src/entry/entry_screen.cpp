/*
 * Draws the fixed rows above the entry window, with headings in the observer's own field order,
 * then hands the screen over to the window where days are keyed.
 */
#include "entry/entry_screen.h"

#include <algorithm>

namespace spotentry {

std::string_view field_heading(FieldCode code) {
  switch (code) {
    case FieldCode::SEE:
      return "  see |";
    case FieldCode::UT:
      return "  UT  |";
    case FieldCode::G:
      return "   g  |";
    case FieldCode::S:
      return "   s  |";
    case FieldCode::W:
      return "   W  |";
    case FieldCode::NG:
      return "  ng  |";
    case FieldCode::SG:
      return "  sg  |";
    case FieldCode::NS:
      return "  ns  |";
    case FieldCode::SS:
      return "  ss  |";
    case FieldCode::OTHER:
      return " **** |";
    default:
      return {};
  }
}

void draw_entry_screen(Console& console, const ObserverProfile& profile,
                       std::string_view month_year_text) {
  Screen& screen = console.screen;
  screen.set_full_window();
  screen.clear();
  screen.write_line();
  screen.write_line(profile.observer_id + "   " +
                    "    <ESC> = Exit (at day only)    <UP ARROW> = Go Back");
  screen.write_line(month_year_text);

  const FieldOrder& order = profile.field_order;
  // The day's cell is five columns wide, so slot 2's cell starts at column 6 and its third column
  // is 8, which is entry_column(2).
  std::string headings = "|Day|";
  const int last_slot = std::min(order.NFIELDS, MAX_FIELD_SLOTS);
  for (int slot = 2; slot <= last_slot; ++slot) headings += field_heading(order.slot(slot));
  screen.write_line(headings);

  // Set last, since the blank line, title, month and headings take rows 1 to 4 above it.
  screen.set_window(ENTRY_WINDOW_TOP, ENTRY_WINDOW_BOTTOM);
}

}  // namespace spotentry
