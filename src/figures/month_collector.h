// Gathers the days of the report files into months: a month keyed over several runs or files is
// one month, and a day found twice counts once, by its later line.
#pragma once

#include <cstdio>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "figures/collected_month.h"
#include "figures/month_index.h"
#include "reading/observed_month.h"

namespace spotentry::analysis {

class MonthCollector {
 public:
  // `warn` receives a line for each day passed over or replaced ("FILE:LINE: message") and
  // one for the unreadable lines of a file.
  explicit MonthCollector(std::function<void(const std::string&)> warn);
  MonthCollector(const MonthCollector&) = delete;  // its index points into its own months
  MonthCollector& operator=(const MonthCollector&) = delete;

  // Reads one report file to its end (file number DayValues::file counts from 0 in the order
  // of these calls). Throws FileError "cannot read NAME: reason".
  void read_file(const std::string& name, std::FILE* file);

  // The months seen, in calendar order (then by observer); a month whose header stands without
  // any day line is there with no days. The collector is left empty.
  std::deque<CollectedMonth> take_months();

  // The lines of every file read so far that no month takes: unreadable lines, day lines before
  // any header or under a header without a month, days the month does not have. (A day given
  // twice is not counted: its later line stands in for it.)
  long lines_left_out() const { return lines_left_out_; }

 private:
  // The month of this key and observer, made when it is new.
  CollectedMonth& month_of(const MonthKey& key, const std::string& id, const std::string& name);

  std::function<void(const std::string&)> warn_;
  std::vector<std::string> file_names_;  // of the files read, in order
  // In the order first seen: a deque grows in small blocks, never moving or doubling what it
  // holds, so a month costs little beyond its days.
  std::deque<CollectedMonth> months_;
  MonthIndex index_{months_};
  long lines_left_out_ = 0;
  std::string warning_;  // the text of the last warning of a day found again
};

}  // namespace spotentry::analysis
