// The world centre's sunspot numbers, read from any of its public files of the total or of the
// hemispheres: the daily total, the daily hemispheric and the monthly total file (the monthly
// smoothed file has the monthly file's layout and is read as monthly values), each in its
// semicolon form or its text form.
//
// The form is told by the first data line: three whole numbers (year, month, day) before the
// decimal year make a daily file, two (year, month) a monthly one; after a daily file's decimal
// year, three whole numbers (total, north, south) before the first decimal (the deviations) make
// a hemispheric one, one number a total one. Lines before the first data line (a header row, a
// comment) are passed over; after it every line must parse. -1 is a missing value wherever it
// stands.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "reading/observed_month.h"

namespace spotentry::analysis {

// A file that cannot be read as a reference; the message is "FILE:LINE: what is wrong" (or
// "FILE: what is wrong" for a file without a data line).
class ReferenceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class ReferenceForm { DailyTotal, DailyHemispheric, MonthlyTotal };

// "daily total", "daily hemispheric", "monthly total".
std::string_view reference_form_name(ReferenceForm form);

class ReferenceSeries {
 public:
  // Reads the whole file. Throws ReferenceError for a file whose form cannot be told, that
  // holds no data line, or with a data line that does not parse, and FileError for a read error.
  static ReferenceSeries read(const std::string& name, std::FILE* file);

  ReferenceForm form() const { return form_; }
  bool daily() const { return form_ != ReferenceForm::MonthlyTotal; }
  bool hemispheric() const { return form_ == ReferenceForm::DailyHemispheric; }

  // The day's total, northern and southern number; nothing when the file does not give the day
  // (a monthly file gives no day) or gives the value as missing.
  std::optional<double> number(const MonthKey& month, int day) const;
  std::optional<double> north(const MonthKey& month, int day) const;
  std::optional<double> south(const MonthKey& month, int day) const;

  // The month's number: the monthly file's value, or the mean of the daily file's numbers of
  // the month's days; nothing when the month has none.
  std::optional<double> month_number(const MonthKey& month) const;

 private:
  // One line of the file: a day, or a month (day 0) of a monthly file; -1 where missing.
  struct Entry {
    std::int32_t date;  // year * 10000 + month * 100 + day
    std::int32_t line;
    double total, north, south;
  };
  const Entry* find(const MonthKey& month, int day) const;

  ReferenceForm form_ = ReferenceForm::DailyTotal;
  std::vector<Entry> entries_;  // in date order
};

}  // namespace spotentry::analysis
