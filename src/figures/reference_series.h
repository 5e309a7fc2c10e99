// The world centre's daily total sunspot number, read from its public semicolon-separated file:
// year; month; day; decimal year; number; standard deviation; observations; definitive flag.
// A missing day has the number -1.
#pragma once

#include <cstdio>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

#include "reading/observed_month.h"

namespace spotentry::analysis {

// A line that does not parse; the message is "FILE:LINE: what is wrong".
class ReferenceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ReferenceSeries {
 public:
  // Reads the whole file. Throws ReferenceError for a line that does not parse and FileError
  // for a read error. Blank lines are passed over.
  static ReferenceSeries read(const std::string& name, std::FILE* file);

  // The day's number; nothing when the file does not have the day or gives it as missing.
  std::optional<double> number(const MonthKey& month, int day) const;

 private:
  std::map<std::pair<MonthKey, int>, double> numbers_;
};

}  // namespace spotentry::analysis
