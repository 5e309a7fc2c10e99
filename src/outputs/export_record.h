// The fields a day line is exported with, in their order.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "reading/report_reader.h"

namespace spotentry::analysis {

inline constexpr std::array<const char*, 14> EXPORT_FIELD_NAMES = {
    "file", "line", "date", "ut", "seeing", "g",        "s",
    "w",    "ng",   "sg",   "ns", "ss",     "observer", "remark"};

// A text, a number, or neither when the value is not given.
struct ExportValue {
  std::optional<std::string> text;  // UTF-8
  std::optional<long> number;
};

using ExportRecord = std::array<ExportValue, EXPORT_FIELD_NAMES.size()>;

// The record of a day line of a file whose name is exported as `file_text` (valid UTF-8). The
// report's bytes are shown through the PC glyphs; the date is not given when the header names
// no month or the day is not in it; the seeing is not given when it is blank or "---".
ExportRecord export_record(const std::string& file_text, const DayLine& day);

}  // namespace spotentry::analysis
