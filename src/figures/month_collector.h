// Gathers the days of the report files into months: a month keyed over several runs or files is
// one month, and a day found twice counts once, by its later line.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "figures/collected_month.h"
#include "figures/month_index.h"
#include "reading/observed_month.h"
#include "reading/report_pieces.h"
#include "reading/report_reader.h"

namespace spotentry::analysis {

class MonthCollector {
 public:
  // `warn` receives a line for each day passed over or replaced ("FILE:LINE: message") and
  // one for the unreadable lines of a file, in the order of the lines. A large file is read in
  // pieces as `reading` says, with the same months and warnings.
  explicit MonthCollector(std::function<void(const std::string&)> warn,
                          const PieceReading& reading = {});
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
  // The warnings of a piece, kept to be given once the pieces before it are in; among them,
  // where each day of a month first comes in the piece, which a piece before may have given.
  struct PieceWarnings {
    static constexpr std::uint32_t TEXT = UINT32_MAX;
    struct Entry {
      std::uint32_t month = TEXT;  // the piece's month of a day's first line, or TEXT
      int day = 0;
      long line = 0;
      std::size_t text_end = 0;  // in `texts`, for a TEXT entry
    };
    std::string texts;
    std::vector<Entry> entries;
  };
  // A collector of one piece of the file `name`, the file_number-th read.
  MonthCollector(const std::string& name, std::size_t file_number, PieceWarnings& kept);

  // The items of the file `name` that `reader` gives; the number of unreadable lines.
  long read_items(const std::string& name, std::size_t file_number, ReportReader& reader);
  void say(const std::string& text);
  // The warning of a day found again: the line `line` of the file `name` counts, not the
  // earlier one.
  void say_found_again(const std::string& name, long line, int day, const MonthKey& key,
                       const DayValues& earlier);
  // Takes in the months and warnings of the piece read after the pieces taken in so far.
  void take_in(MonthCollector& piece);

  // Where the month of this key and observer stands in months_, made when it is new.
  std::size_t month_of(const MonthKey& key, std::string_view id, std::string_view name);
  // The observer of this identifier and name: one of the latest months' when it has them, so that
  // their months share it, or else `made` or a new one.
  const Observer& observer_of(std::string_view id, std::string_view name,
                              const Observer* made = nullptr);

  std::function<void(const std::string&)> warn_;
  PieceReading reading_;
  PieceWarnings* piece_warnings_ = nullptr;  // for a collector of a piece: where it says
  std::vector<std::string> file_names_;      // of the files read, in order
  // In the order first seen: a deque grows in small blocks, never moving or doubling what it
  // holds, so a month costs little beyond its days.
  std::deque<CollectedMonth> months_;
  MonthIndex index_{months_};
  // The observers of the latest months: a report's months come in runs of one observer's, or
  // of a few observers' in turn. A table of every observer would cost more than it saves when
  // nearly every month is a new observer's.
  std::array<Observer, 8> recent_observers_;
  std::size_t latest_observer_ = 0;  // in recent_observers_
  long lines_left_out_ = 0;
  std::string warning_;  // the text of the last warning of a day found again
};

}  // namespace spotentry::analysis
