// What is wrong in a report file, found line by line as the reader gives its items: count checks
// that fail, days that are no day of the month or were keyed twice, times that are no time of
// day, seeings with characters the program cannot type, day lines before any header, broken
// headers and unreadable lines; days out of order are a warning.
#pragma once

#include <array>
#include <string>
#include <tuple>
#include <vector>

#include "format/calendar.h"
#include "reading/report_reader.h"

namespace spotentry::analysis {

struct Problem {
  long line = 0;
  bool warning = false;
  std::string message;  // UTF-8; the report's own bytes shown through the PC glyphs
};

// Looks at the items of one file in file order. Its memory is bounded: it keeps the days of the
// month being read (31 lines at most), which a block of another month replaces.
class ProblemFinder {
 public:
  void look_at(const ReportItem& item, std::vector<Problem>& found);

  // For a file read in pieces cut where header blocks begin, each piece by a finder of its own:
  // whether this finder, which read a piece from its start, may have found otherwise than one
  // that had read the pieces before, whose state `before` holds. It may only when its first days
  // belong to the month whose days `before` kept: a block of another month starts afresh.
  bool may_differ_after(const ProblemFinder& before) const {
    return first_days_of_ && first_days_of_ == before.days_of_;
  }
  // Whether it has looked at a day line (the state a later piece depends on is then its own).
  bool saw_days() const { return first_days_of_.has_value(); }

 private:
  void look_at_header(const ReportHeader& header, std::vector<Problem>& found);
  void look_at_day(const DayLine& day, std::vector<Problem>& found);
  void look_at_day_number(const DayLine& day, std::vector<Problem>& found);
  // Takes up the month of the header the next days belong to (null before any header).
  void start_header(const ReportHeader* header);

  struct SeenDay {
    long line = 0;            // 0: not seen yet
    std::size_t text_at = 0;  // its line's text in seen_texts_
    std::size_t text_size = 0;
  };
  std::string_view seen_text(const SeenDay& seen) const {
    return std::string_view(seen_texts_).substr(seen.text_at, seen.text_size);
  }
  // The month the days belong to: (year, month) when the header names it, otherwise the
  // header's own line (-1 before any header), so unknown months never share their days.
  using MonthDaysKey = std::tuple<long, int, int>;

  long header_line_ = 0;           // the banner's line of the header the last day belonged to
  std::optional<MonthKey> month_;  // that header's month, when it names one
  int last_day_of_month_ = 0;      // of that month, or of any month when it names none
  std::optional<MonthDaysKey> days_of_;
  std::optional<MonthDaysKey> first_days_of_;  // the month of the first day looked at
  std::array<SeenDay, 32> days_{};
  std::string seen_texts_;  // the lines of the days seen in the month, one after another
  int last_day_ = 0;
  long last_day_line_ = 0;
  bool told_no_header_ = false;
};

}  // namespace spotentry::analysis
