// Gathers the days of the report files into months: a month keyed over several runs or files is
// one month, and a day found twice counts once, by its later line.
#pragma once

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "reading/observed_month.h"

namespace spotentry::analysis {

class MonthCollector {
 public:
  // `warn` receives a line for each day passed over or replaced ("FILE:LINE: message") and
  // one for the unreadable lines of a file.
  explicit MonthCollector(std::function<void(const std::string&)> warn);

  // Reads one report file to its end (file number DayValues::file counts from 0 in the order
  // of these calls). Throws FileError "cannot read NAME: reason".
  void read_file(const std::string& name, std::FILE* file);

  // The months seen, in calendar order (then by observer); a month whose header stands without
  // any day line is there with no days. The collector is left empty.
  std::vector<ObservedMonth> take_months();

  // The lines of every file read so far that no month takes: unreadable lines, day lines before
  // any header or under a header without a month, days the month does not have. (A day given
  // twice is not counted: its later line stands in for it.)
  long lines_left_out() const { return lines_left_out_; }

 private:
  std::function<void(const std::string&)> warn_;
  std::vector<std::string> file_names_;  // of the files read, in order
  // By month, then by the observer's identifier (the name when there is no identifier).
  std::map<std::pair<MonthKey, std::string>, ObservedMonth> months_;
  long lines_left_out_ = 0;
};

}  // namespace spotentry::analysis
