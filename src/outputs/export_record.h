// The fields a day line is exported with, in their order.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "reading/report_reader.h"

namespace spotentry::analysis {

// The first DEFAULT_EXPORT_FIELDS are exported when no columns are named; day, month and year
// are the date's parts (month and year from the header), r the relative number 10g + s, or the
// typed W where g or s is not given.
inline constexpr std::array<const char*, 18> EXPORT_FIELD_NAMES = {
    "file", "line", "date", "ut",       "seeing", "g",   "s",     "w",    "ng",
    "sg",   "ns",   "ss",   "observer", "remark", "day", "month", "year", "r"};
inline constexpr std::size_t DEFAULT_EXPORT_FIELDS = 14;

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

  // The record of a day line of a file whose name is exported as `file_text` (valid UTF-8). The
  // report's bytes are shown through the PC glyphs; the date is not given when the header names
  // no month or the day is not in it; the seeing is not given when it is blank or "---".
  const Values& fill(std::string_view file_text, const DayLine& day);
  const Values& values() const { return values_; }

 private:
  std::string_view glyphs(std::string& room, std::string_view bytes);

  Values values_;
  char date_[10] = {};  // YYYY-MM-DD
  char time_[5] = {};   // HH:MM
  std::string seeing_, observer_, remark_;
};

}  // namespace spotentry::analysis
