// The fields a day line is exported with, in their order.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "reading/report_reader.h"

namespace spotentry::analysis {

// The first DEFAULT_EXPORT_FIELDS are exported when no columns are named; day, month and year
// are the date's parts (month and year from the header), r the relative number 10g + s, or the
// typed W where g or s is not given.
inline constexpr std::array<const char*, 18> EXPORT_FIELD_NAMES = {
    "file", "line", "date", "ut",       "seeing", "g",   "s",     "w",    "ng",
    "sg",   "ns",   "ss",   "observer", "remark", "day", "month", "year", "r"};
inline constexpr std::size_t DEFAULT_EXPORT_FIELDS = 14;

// The fields by name: indexes into EXPORT_FIELD_NAMES and into a record's values.
enum ExportField : std::size_t {
  FIELD_FILE,
  FIELD_LINE,
  FIELD_DATE,
  FIELD_UT,
  FIELD_SEEING,
  FIELD_G,
  FIELD_S,
  FIELD_W,
  FIELD_NG,
  FIELD_SG,
  FIELD_NS,
  FIELD_SS,
  FIELD_OBSERVER,
  FIELD_REMARK,
  FIELD_DAY,
  FIELD_MONTH,
  FIELD_YEAR,
  FIELD_R,
};

// A text, a number, or neither when the value is not given.
struct ExportValue {
  std::optional<std::string_view> text;  // UTF-8
  std::optional<long> number;
};

// The record of one day line at a time. Its texts are views into the day line, the file name
// and the record's own room (the date, the time, and the text that needs the PC glyphs), so a
// record costs no allocation once that room has grown; they last until the next fill().
class ExportRecord {
 public:
  using Values = std::array<ExportValue, EXPORT_FIELD_NAMES.size()>;

  // A record of every field.
  ExportRecord();
  // A record of the fields `wanted` (indexes into EXPORT_FIELD_NAMES) only; the others are
  // never given, and cost nothing to fill.
  explicit ExportRecord(const std::vector<std::size_t>& wanted);

  // The record of a day line of a file whose name is exported as `file_text` (valid UTF-8). The
  // report's bytes are shown through the PC glyphs; the date is not given when the header names
  // no month or the day is not in it; the seeing is not given when it is blank or "---".
  const Values& fill(std::string_view file_text, const DayLine& day);
  const Values& values() const { return values_; }

 private:
  std::string_view glyphs(std::string& room, std::string_view bytes);

  std::array<bool, EXPORT_FIELD_NAMES.size()> wanted_{};
  Values values_;
  // YYYY-MM-DD; its year and month are written again only when they change.
  char date_[10] = {};
  int date_year_ = 0, date_month_ = 0, month_days_ = 0;
  char time_[5] = {};  // HH:MM
  std::string seeing_, observer_, remark_;
};

}  // namespace spotentry::analysis
