#include "outputs/export_record.h"

#include "common/cp437.h"
#include "common/text.h"
#include "format/calendar.h"
#include "format/rules.h"

namespace spotentry::analysis {

namespace {

constexpr std::string_view SEEING_NOT_GIVEN = "---";

ExportValue text(std::string_view value) {
  return {value, std::nullopt};
}

ExportValue number(const std::optional<int>& value) {
  if (!value) return {};
  return {std::nullopt, *value};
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
  // Each field is set where it stands: a record is filled once per day line.
  Values& v = values_;
  v[0] = text(file_text);
  v[1] = {std::nullopt, day.line};
  v[2] = {};
  const ReportHeader* header = day.header;
  if (header && header->month && header->year && day.day >= 1 &&
      day.day <= days_in_month({*header->year, *header->month})) {
    // The reader takes only four-digit years, so the date keeps its ten characters.
    put_digits(date_, 4, *header->year);
    date_[4] = '-';
    put_digits(date_ + 5, 2, *header->month);
    date_[7] = '-';
    put_digits(date_ + 8, 2, day.day);
    v[2] = text({date_, sizeof date_});
  }
  v[3] = {};
  if (day.ut) {
    time_[0] = (*day.ut)[0];
    time_[1] = (*day.ut)[1];
    time_[2] = ':';
    time_[3] = (*day.ut)[2];
    time_[4] = (*day.ut)[3];
    v[3] = text({time_, sizeof time_});
  }
  v[4] = {};
  const std::string_view seeing = trimmed(day.seeing);
  if (!seeing.empty() && seeing != SEEING_NOT_GIVEN) v[4] = text(glyphs(seeing_, seeing));
  v[5] = number(day.g);
  v[6] = number(day.s);
  v[7] = number(day.w);
  v[8] = number(day.ng);
  v[9] = number(day.sg);
  v[10] = number(day.ns);
  v[11] = number(day.ss);
  v[12] = text(glyphs(observer_, trimmed(day.observer)));
  v[13] = text(glyphs(remark_, day.remark));
  v[14] = number(day.day);
  v[15] = header ? number(header->month) : ExportValue{};
  v[16] = header ? number(header->year) : ExportValue{};
  v[17] = number(relative_number(day.g, day.s, day.w));
  return v;
}

}  // namespace spotentry::analysis
