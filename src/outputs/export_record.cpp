#include "outputs/export_record.h"

#include "common/cp437.h"
#include "common/text.h"
#include "format/calendar.h"
#include "format/rules.h"

namespace spotentry::analysis {

namespace {

constexpr std::string_view SEEING_NOT_GIVEN = "---";

// The values are set where they stand, never built aside and copied in: a copy of a value just
// made stalls on the bytes still being stored, and a record is filled once per day line.
void set_text(ExportValue& value, std::string_view text) {
  value.text.emplace(text);
  value.number.reset();
}

void set_number(ExportValue& value, long number) {
  value.text.reset();
  value.number.emplace(number);
}

void set_number(ExportValue& value, const std::optional<int>& number) {
  value.text.reset();
  if (number) {
    value.number.emplace(*number);
  } else {
    value.number.reset();
  }
}

void set_none(ExportValue& value) {
  value.text.reset();
  value.number.reset();
}

// `value` in `width` digits, zeros before it.
void put_digits(char* at, int width, int value) {
  for (int i = width - 1; i >= 0; --i) {
    at[i] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
}

}  // namespace

std::string_view ExportRecord::glyphs(std::string& room, std::string_view bytes) {
  // Most report text is plain ASCII: it is its own UTF-8 and is not copied.
  if (is_plain_ascii(bytes)) return bytes;
  room.clear();
  append_cp437_as_utf8(room, bytes);
  return room;
}

const ExportRecord::Values& ExportRecord::fill(std::string_view file_text, const DayLine& day) {
  Values& v = values_;
  set_text(v[0], file_text);
  set_number(v[1], day.line);
  set_none(v[2]);
  const ReportHeader* header = day.header;
  if (header && header->month && header->year && day.day >= 1 &&
      day.day <= days_in_month({*header->year, *header->month})) {
    // The reader takes only four-digit years, so the date keeps its ten characters.
    put_digits(date_, 4, *header->year);
    date_[4] = '-';
    put_digits(date_ + 5, 2, *header->month);
    date_[7] = '-';
    put_digits(date_ + 8, 2, day.day);
    set_text(v[2], {date_, sizeof date_});
  }
  set_none(v[3]);
  if (day.ut) {
    time_[0] = (*day.ut)[0];
    time_[1] = (*day.ut)[1];
    time_[2] = ':';
    time_[3] = (*day.ut)[2];
    time_[4] = (*day.ut)[3];
    set_text(v[3], {time_, sizeof time_});
  }
  set_none(v[4]);
  const std::string_view seeing = trimmed(day.seeing);
  if (!seeing.empty() && seeing != SEEING_NOT_GIVEN) set_text(v[4], glyphs(seeing_, seeing));
  set_number(v[5], day.g);
  set_number(v[6], day.s);
  set_number(v[7], day.w);
  set_number(v[8], day.ng);
  set_number(v[9], day.sg);
  set_number(v[10], day.ns);
  set_number(v[11], day.ss);
  set_text(v[12], glyphs(observer_, trimmed(day.observer)));
  set_text(v[13], glyphs(remark_, day.remark));
  set_number(v[14], long{day.day});
  set_number(v[15], header ? header->month : std::nullopt);
  set_number(v[16], header ? header->year : std::nullopt);
  set_number(v[17], relative_number(day.g, day.s, day.w));
  return v;
}

}  // namespace spotentry::analysis
