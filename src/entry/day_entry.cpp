#include "entry/day_entry.h"

#include <string>

#include "common/files.h"
#include "common/text.h"
#include "console/field_editor.h"
#include "console/prompts.h"
#include "entry/entry_screen.h"
#include "entry/slot_field.h"
#include "format/day_line.h"
#include "format/day_record.h"
#include "format/rules.h"

namespace spotentry {

namespace {

constexpr int BLANKED_COLUMNS = 79;  // column 80 is never touched
constexpr EditArg REMARK_WIDTH = 79;
constexpr int REMARK_COPY_COLUMN = 60;
constexpr std::size_t REMARK_COPY_LENGTH = 20;

// Between two fields the cursor rests at column 1 of the row below the day's row, so the day's
// row is found again after the window has scrolled.
int day_row(const Screen& screen) {
  return screen.cursor_row() - 1;
}

void clear_day_row(Screen& screen) {
  const int row = day_row(screen);
  screen.locate(row, 1);
  screen.write(std::string(BLANKED_COLUMNS, ' '));
  screen.locate(row, DAY_COLUMN);
}

bool slot_has_field(const FieldOrder& order, int slot) {
  return slot >= 2 && slot <= MAX_FIELD_SLOTS && has_slot_field(order.slot(slot));
}

// The slot that Up from `slot` goes back to: the nearest earlier slot with a field, or 1 (the
// day itself) when there is none. Slots without a field are passed over going back as they are
// going forward, so that Up always reaches the field before.
int previous_field_slot(const FieldOrder& order, int slot) {
  int p = slot - 1;
  while (p >= 2 && !slot_has_field(order, p)) --p;
  return p;
}

// Walks the slots from `slot` on to the last. False when Up went back past slot 2: the day
// restarts.
bool walk_slots(Console& console, const ObserverSettings& observer, DayRecord& record, int slot) {
  const FieldOrder& order = observer.profile.field_order;
  const int last = order.NFIELDS;
  int p = slot;
  while (p <= last) {
    if (!slot_has_field(order, p)) {
      ++p;
      continue;
    }
    console.screen.locate(day_row(console.screen), entry_column(p));
    if (enter_slot_field(console, observer, record, p) == FieldOutcome::next) {
      ++p;
    } else {
      p = previous_field_slot(order, p);
      if (p < 2) return false;
    }
  }
  return true;
}

// The remark, typed on the row below the day's row. False when the observer pressed Up. An
// accepted remark's first 20 characters are shown at column 60 of the day's row.
bool take_remark(Console& console, DayRecord& record) {
  Screen& screen = console.screen;
  for (;;) {
    const EditResult answer = edit_field(console, REMARK_WIDTH);
    // The edit ended a line below the remark's row, so the day's row is two rows up, also
    // when the remark was typed on the window's last row and the window scrolled.
    const int row = screen.cursor_row() - 2;
    screen.locate(row + 1, 1);
    if (answer.end == EditEnd::UP) return false;

    // Esc reads nothing back: an empty remark, accepted.
    const std::string remark = trim_right(" " + answer.text);
    if (remark.size() == 2 || remark.size() == 3) {
      screen.bell();
      refuse(console, "Invalid remark");
      continue;  // what was typed still stands in the field
    }
    record.remark = remark;
    screen.locate(row, REMARK_COPY_COLUMN);
    screen.write(remark.substr(0, REMARK_COPY_LENGTH));
    screen.new_line();
    return true;
  }
}

// One day, from its day field to its accepted remark. False when the observer pressed Esc in
// the day field.
bool take_day(Console& console, const ObserverSettings& observer, const MonthKey& month,
              DayRecord& record) {
  Screen& screen = console.screen;
  for (;;) {  // each pass is a fresh start of the day on the same row
    set_start_of_day_values(record);
    clear_day_row(screen);
    const EditResult answer = edit_field(console, 0);
    if (answer.end == EditEnd::ESC) return false;

    // Up gives no day, and a number outside the 16-bit range has no value: both are refused
    // like any other bad day.
    const auto day = read_integer(answer.text);
    if (answer.end == EditEnd::UP || !day || !is_day_of_month(*day, month)) {
      screen.bell();
      refuse(console, "Invalid date!");
      continue;
    }
    record.day = *day;

    int slot = 2;
    bool restart = false;
    for (;;) {
      if (!walk_slots(console, observer, record, slot)) {
        restart = true;
        break;
      }
      if (take_remark(console, record)) break;
      slot = observer.profile.field_order.NFIELDS;  // Up in the remark: back to the last slot
    }
    if (!restart) return true;
  }
}

}  // namespace

void write_day_line(AppendFile& report, const DayRecord& record, std::string_view observer_id) {
  // One write, so a failure never leaves half a line behind the earlier days.
  report.write_and_sync(format_day_line(record, observer_id));
}

void run_day_entry(Console& console, const ObserverSettings& observer, const MonthKey& month,
                   AppendFile& report, int& days_written) {
  DayRecord record;
  for (;;) {
    console.screen.new_line();  // the next day's row; on row 20 the window scrolls
    if (!take_day(console, observer, month, record)) return;  // an unfinished day is never written
    write_day_line(report, record, observer.profile.observer_id);
    ++days_written;
    if (!report.is_still_named()) {
      // Whatever is typed now goes into a file nobody can open again.
      show_status(console, "Report file deleted!");
      throw file_error(report.name(), "save", "the file was deleted during the run");
    }
    show_status(console, " ");
  }
}

}  // namespace spotentry
