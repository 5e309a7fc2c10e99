/*
 * Turns held records back into rows of the entry screen, each value at the column where it is
 * typed. show_month_so_far picks the days that fit and show_day_row draws each one, mostly with
 * the text field_answer gives. Row text goes through write_at, which keeps it inside the row.
 */
#include "entry/month_view.h"

#include <algorithm>

#include "common/text.h"
#include "entry/entry_screen.h"
#include "entry/slot_field.h"

namespace spotentry {

namespace {

// Cuts the text after column 79: from column 78 there is room for 2 characters. Past 79 the max
// gives 0, where a negative number would turn into a huge size.
void write_at(Screen& screen, int row, int column, std::string_view text) {
  const auto room = static_cast<std::size_t>(std::max(0, ROW_COLUMNS - column + 1));
  screen.locate(row, column);
  screen.write(text.substr(0, room));
}

}  // namespace

std::string field_answer(const DayRecord& record, FieldCode code) {
  switch (code) {
    case FieldCode::SEE:
      return record.seeing == SEEING_NOT_GIVEN ? "" : trim(record.seeing);
    case FieldCode::UT:
      return record.ut;
    case FieldCode::G:
    case FieldCode::S:
    case FieldCode::W:
    case FieldCode::NG:
    case FieldCode::SG:
    case FieldCode::NS:
    case FieldCode::SS: {
      const std::int16_t count = record.*count_of(code);
      // An empty hemisphere count is "not given"; any other count is typed as its number.
      if (count < 0 && is_hemisphere_count(code)) return "";
      return std::to_string(count);
    }
    default:
      return "";  // the placeholder column keeps nothing
  }
}

int remark_copy_column(const FieldOrder& order) {
  // Searched from the last slot down: with a field in slot 11 the copy starts at 71 + 7 = 78, with
  // slot 5 the last at 29 + 7 = 36.
  for (int slot = std::min(order.NFIELDS, MAX_FIELD_SLOTS); slot >= 2; --slot) {
    if (has_slot_field(order.slot(slot))) return entry_column(slot) + SLOT_CELLS;
  }
  return entry_column(2);  // only the day is typed
}

void show_remark_copy(Screen& screen, int row, std::string_view remark, const FieldOrder& order) {
  write_at(screen, row, remark_copy_column(order), remark.substr(0, REMARK_COPY_LENGTH));
}

void show_day_row(Screen& screen, int row, const DayRecord& record, const FieldOrder& order) {
  // Blanked first, as a shorter value would leave the end of an older one standing.
  write_at(screen, row, 1, std::string(ROW_COLUMNS, ' '));
  write_at(screen, row, DAY_COLUMN, std::to_string(record.day));
  for (int slot = 2; slot <= std::min(order.NFIELDS, MAX_FIELD_SLOTS); ++slot) {
    const FieldCode code = order.slot(slot);
    if (!has_slot_field(code)) continue;
    // The seeing shows as the record keeps it, " --- " for one not given.
    const std::string shown = code == FieldCode::SEE ? record.seeing : field_answer(record, code);
    write_at(screen, row, entry_column(slot), shown);
  }
  show_remark_copy(screen, row, record.remark, order);
}

void show_month_so_far(Console& console, const FieldOrder& order,
                       const std::vector<HeldDay>& held) {
  Screen& screen = console.screen;
  for (int row = ENTRY_WINDOW_TOP; row <= ENTRY_WINDOW_BOTTOM; ++row) {
    write_at(screen, row, 1, std::string(ROW_COLUMNS, ' '));
  }
  const std::size_t shown = std::min<std::size_t>(held.size(), MONTH_VIEW_ROWS);
  int row = ENTRY_WINDOW_TOP;
  // With 20 days held and 14 rows to use, i starts at 6 and the rows run from 5 to 18, so the
  // cursor ends on row 19.
  for (std::size_t i = held.size() - shown; i < held.size(); ++i) {
    show_day_row(screen, row++, held[i].record, order);
  }
  screen.locate(row, 1);
}

}  // namespace spotentry
