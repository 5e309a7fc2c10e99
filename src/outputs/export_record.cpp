#include "outputs/export_record.h"

#include <cstring>

#include "common/cp437.h"
#include "common/text.h"
#include "format/calendar.h"
#include "format/rules.h"
#include "outputs/decimal_digits.h"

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

// `value`, 0 to 99, in two digits.
void put_two_digits(char* at, int value) {
  std::memcpy(at, DIGIT_PAIRS + 2 * value, 2);
}

}  // namespace

ExportRecord::ExportRecord() {
  wanted_.fill(true);
}

ExportRecord::ExportRecord(const std::vector<std::size_t>& wanted) {
  for (const std::size_t field : wanted) wanted_[field] = true;
}

std::string_view ExportRecord::glyphs(std::string& room, std::string_view bytes) {
  // Most report text is plain ASCII: it is its own UTF-8 and is not copied.
  if (is_plain_ascii(bytes)) return bytes;
  room.clear();
  append_cp437_as_utf8(room, bytes);
  return room;
}

const ExportRecord::Values& ExportRecord::fill(std::string_view file_text, const DayLine& day) {
  Values& v = values_;
  const auto wanted = [&](ExportField field) { return wanted_[field]; };
  const ReportHeader* header = day.header;
  static const std::optional<int> not_given;
  const std::optional<int>& month = header ? header->month : not_given;
  const std::optional<int>& year = header ? header->year : not_given;
  if (wanted(FIELD_FILE)) set_text(v[FIELD_FILE], file_text);
  if (wanted(FIELD_LINE)) set_number(v[FIELD_LINE], day.line);
  if (wanted(FIELD_DATE)) {
    set_none(v[FIELD_DATE]);
    if (month && year && (*year != date_year_ || *month != date_month_)) {
      // The reader takes only four-digit years, so the date keeps its ten characters.
      date_year_ = *year;
      date_month_ = *month;
      month_days_ = days_in_month({*year, *month});
      put_two_digits(date_, *year / 100);
      put_two_digits(date_ + 2, *year % 100);
      date_[4] = '-';
      put_two_digits(date_ + 5, *month);
      date_[7] = '-';
    }
    if (month && year && day.day >= 1 && day.day <= month_days_) {
      put_two_digits(date_ + 8, day.day);
      set_text(v[FIELD_DATE], {date_, sizeof date_});
    }
  }
  if (wanted(FIELD_UT)) {
    set_none(v[FIELD_UT]);
    if (day.ut) {
      time_[0] = (*day.ut)[0];
      time_[1] = (*day.ut)[1];
      time_[2] = ':';
      time_[3] = (*day.ut)[2];
      time_[4] = (*day.ut)[3];
      set_text(v[FIELD_UT], {time_, sizeof time_});
    }
  }
  if (wanted(FIELD_SEEING)) {
    set_none(v[FIELD_SEEING]);
    const std::string_view seeing = trimmed(day.seeing);
    if (!seeing.empty() && seeing != SEEING_NOT_GIVEN) {
      set_text(v[FIELD_SEEING], glyphs(seeing_, seeing));
    }
  }
  set_number(v[FIELD_G], day.g);
  set_number(v[FIELD_S], day.s);
  set_number(v[FIELD_W], day.w);
  set_number(v[FIELD_NG], day.ng);
  set_number(v[FIELD_SG], day.sg);
  set_number(v[FIELD_NS], day.ns);
  set_number(v[FIELD_SS], day.ss);
  if (wanted(FIELD_OBSERVER)) {
    set_text(v[FIELD_OBSERVER], glyphs(observer_, trimmed(day.observer)));
  }
  if (wanted(FIELD_REMARK)) set_text(v[FIELD_REMARK], glyphs(remark_, day.remark));
  if (wanted(FIELD_DAY)) set_number(v[FIELD_DAY], long{day.day});
  if (wanted(FIELD_MONTH)) set_number(v[FIELD_MONTH], month);
  if (wanted(FIELD_YEAR)) set_number(v[FIELD_YEAR], year);
  if (wanted(FIELD_R)) set_number(v[FIELD_R], relative_number(day.g, day.s, day.w));
  return v;
}

}  // namespace spotentry::analysis
