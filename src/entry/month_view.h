// The month so far on the entry screen: the days the report holds, each on a row laid out as a
// day typed now, the last ones at the bottom of the entry window above the new day's row.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/entry_window.h"
#include "entry/month_so_far.h"
#include "format/day_record.h"
#include "format/observer_profile.h"

namespace spotentry {

// The window's rows the month so far may take: the new day's row and its remark row stay free.
inline constexpr int MONTH_VIEW_ROWS = ENTRY_WINDOW_BOTTOM - ENTRY_WINDOW_TOP + 1 - 2;

// What the field of `code` shows for the record's value, as it stands once typed; given as the
// answer when a held day is keyed again, it gives the same value back (empty where an empty
// answer does: a seeing or a hemisphere count not given).
std::string field_answer(const DayRecord& record, FieldCode code);

// The column from which the day's row shows the first characters of its remark: after the
// cells of the last slot with a field, so that the copy covers no value typed.
int remark_copy_column(const FieldOrder& order);

// Shows the remark's first characters on the day's row from remark_copy_column, cut at the
// row's end.
void show_remark_copy(Screen& screen, int row, std::string_view remark, const FieldOrder& order);

// Draws the day's row: the day, each slot's value at its entry column and the remark's first
// characters, over whatever the row showed.
void show_day_row(Screen& screen, int row, const DayRecord& record, const FieldOrder& order);

// Clears the entry window and shows the last held days that fit, in file order, leaving the
// cursor at column 1 of the row below the last (row 5 when none is held), where the day loop
// starts its next day.
void show_month_so_far(Console& console, const FieldOrder& order, const std::vector<HeldDay>& held);

}  // namespace spotentry
