#include "entry/day_entry.h"

#include <algorithm>
#include <bitset>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/files.h"
#include "common/text.h"
#include "console/field_editor.h"
#include "console/prompts.h"
#include "entry/day_replace.h"
#include "entry/entry_screen.h"
#include "entry/month_so_far.h"
#include "entry/month_view.h"
#include "entry/slot_field.h"
#include "format/day_line.h"
#include "format/day_record.h"
#include "format/rules.h"

namespace spotentry {

namespace {

constexpr EditArg REMARK_WIDTH = ROW_COLUMNS;

// Between two fields the cursor rests at column 1 of the row below the day's row, so the day's
// row is found again after the window has scrolled.
int day_row(const Screen& screen) {
  return screen.cursor_row() - 1;
}

void clear_day_row(Screen& screen) {
  const int row = day_row(screen);
  screen.locate(row, 1);
  screen.write(std::string(ROW_COLUMNS, ' '));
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
// A day keyed again in place of the one the report holds: its old values, and the fields that
// have shown them as their answers (slot numbers; 0 for the remark). A field shows its old value
// once, when it is first reached: afterwards it shows what was typed, as any field does.
struct Replacing {
  DayRecord old;
  std::bitset<MAX_FIELD_SLOTS + 1> shown;
};

bool walk_slots(Console& console, const ObserverSettings& observer, DayRecord& record, int slot,
                Replacing* replacing) {
  const FieldOrder& order = observer.profile.field_order;
  const int last = order.NFIELDS;
  int p = slot;
  while (p <= last) {
    if (!slot_has_field(order, p)) {
      ++p;
      continue;
    }
    const int row = day_row(console.screen);
    console.screen.locate(row, entry_column(p));
    if (replacing && !replacing->shown[p]) {
      replacing->shown.set(p);
      console.screen.write(field_answer(replacing->old, order.slot(p)));
      console.screen.locate(row, entry_column(p));
    }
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
// accepted remark's first characters are shown on the day's row after its fields.
bool take_remark(Console& console, const FieldOrder& order, DayRecord& record,
                 Replacing* replacing) {
  Screen& screen = console.screen;
  if (replacing && !replacing->shown[0] && !replacing->old.remark.empty()) {
    const int row = screen.cursor_row();
    screen.write(std::string_view(replacing->old.remark).substr(1, ROW_COLUMNS));
    screen.locate(row, 1);
  }
  if (replacing) replacing->shown.set(0);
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
    show_remark_copy(screen, row, remark, order);
    screen.locate(row + 1, 1);  // the remark's row, where the edit left the cursor
    return true;
  }
}

enum class DayEnd {
  ESC,       // Esc in the day field: nothing is written for this day
  NEW_DAY,   // a day to append
  REPLACING  // a day the report holds, keyed again to go in place of its line
};

// One day, from its day field to its accepted remark.
DayEnd take_day(Console& console, const ObserverSettings& observer, const MonthKey& month,
                DayRecord& record, const std::vector<HeldDay>& held) {
  Screen& screen = console.screen;
  for (;;) {  // each pass is a fresh start of the day on the same row
    set_start_of_day_values(record);
    clear_day_row(screen);
    const EditResult answer = edit_field(console, 0);
    if (answer.end == EditEnd::ESC) return DayEnd::ESC;

    // Up gives no day. The day is digits only, so that "7x" or "1e1" is never filed under
    // some other date; a number outside the 16-bit range has no value.
    const std::string_view digits = trimmed(answer.text);
    const bool whole_number =
        !digits.empty() && std::all_of(digits.begin(), digits.end(), is_digit);
    const auto day = whole_number ? read_integer(digits) : std::nullopt;
    if (answer.end == EditEnd::UP || !day || !is_day_of_month(*day, month)) {
      screen.bell();
      refuse(console, "Invalid date!");
      continue;
    }
    // A day the report holds: N asks for the day again, Y keys it again from its old values.
    std::optional<Replacing> replacing;
    if (const DayRecord* old = last_held(held, *day)) {
      const std::string question =
          "Day " + std::to_string(*day) + " is in the report: replace it? ";
      if (!ask_on_status_line(console, question)) continue;
      replacing = Replacing{*old, {}};
      record = *old;
    }
    record.day = *day;
    Replacing* const again = replacing ? &*replacing : nullptr;

    int slot = 2;
    bool restart = false;
    for (;;) {
      if (!walk_slots(console, observer, record, slot, again)) {
        restart = true;
        break;
      }
      if (take_remark(console, observer.profile.field_order, record, again)) break;
      slot = observer.profile.field_order.NFIELDS;  // Up in the remark: back to the last slot
    }
    if (!restart) return again ? DayEnd::REPLACING : DayEnd::NEW_DAY;
  }
}

// The days typed go nowhere once the name no longer leads to the file the run writes into.
void check_report_still_named(Console& console, const AppendFile& report) {
  if (report.is_still_named()) return;
  show_status(console, "Report file deleted!");
  throw file_error(report.name(), "save", "the file was deleted during the run");
}

// The report's days of the month, shown when there are any. The run's own days join them.
std::vector<HeldDay> show_held_days(Console& console, const ObserverSettings& observer,
                                    const MonthKey& month, const AppendFile& report) {
  if (month.month < 1 || month.month > 12 || !report.is_open()) return {};
  check_report_still_named(console, report);
  std::vector<HeldDay> held = read_month_so_far(report.name(), month, observer.profile.observer_id);
  if (held.empty()) return held;
  show_month_so_far(console, observer.profile.field_order, held);
  show_note(console, month_so_far_line(held, month, STATUS_WIDTH));
  return held;
}

}  // namespace

void write_day_line(AppendFile& report, const DayRecord& record, std::string_view observer_id) {
  // One write, so a failure never leaves half a line behind the earlier days.
  report.write_and_sync(format_day_line(record, observer_id));
}

void run_day_entry(Console& console, const ObserverSettings& observer, const MonthKey& month,
                   AppendFile& report, DaysWritten& written) {
  const std::string& observer_id = observer.profile.observer_id;
  DayRecord record;
  std::vector<HeldDay> held = show_held_days(console, observer, month, report);
  for (;;) {
    console.screen.new_line();  // the next day's row; on row 20 the window scrolls
    const DayEnd end = take_day(console, observer, month, record, held);
    if (end == DayEnd::ESC) return;  // an unfinished day is never written
    if (end == DayEnd::REPLACING) {
      check_report_still_named(console, report);
      replace_day_line(report, record, observer_id, month);
      ++written.replacing;
    } else {
      write_day_line(report, record, observer_id);
    }
    ++written.days;
    // Whatever is typed now would go into a file nobody can open again.
    check_report_still_named(console, report);
    if (end == DayEnd::REPLACING) {
      // The view shows the report's days in file order again, the new line in the old one's
      // place.
      held = read_month_so_far(report.name(), month, observer_id);
      show_month_so_far(console, observer.profile.field_order, held);
      show_note(console, "Day " + std::to_string(record.day) + " replaced");
    } else {
      held.push_back(HeldDay{record, 0, 0});
      show_status(console, " ");
    }
  }
}

}  // namespace spotentry
