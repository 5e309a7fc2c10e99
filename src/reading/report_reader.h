// Reads report files as this program writes them: header blocks and day lines, one item at a
// time, so a file of any size is read in bounded memory. No terminal code lives here.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "common/line_reader.h"
#include "format/day_line.h"
#include "format/header_lines.h"
#include "format/report_text.h"

namespace spotentry::analysis {

// A line of the file, kept while a header block is made out.
struct SourceLine {
  long number = 0;
  std::string text;
  bool too_long = false;
};

// A header block, from its banner line to its column headings.
struct ReportHeader {
  long line = 0;            // line number of the banner
  std::string observer_id;  // "" when the header says "From:" (no identifier)
  std::string observer_name;
  std::vector<std::string> address;  // the lines between the name and the month (address, e-mail)
  std::string month_text;            // as on the "For the month of:" line
  long month_line = 0;               // that line's number; 0 when the block has no such line
  std::optional<int> month;          // 1 to 12, from the "For the month of:" line
  std::optional<int> year;           // four digits, from the same line
  bool complete = false;             // the block went on to its column headings
};

// One day line, where it stands and what it holds; its texts are views into the line read,
// valid until the reader's next item.
struct DayLine : DayLineValues {
  long line = 0;
  std::string_view text;                 // the line as read, without its line end, bytes kept
  const ReportHeader* header = nullptr;  // the block it belongs to; null before any header
};

// A line that is neither part of a header block nor a day line.
struct UnreadableLine {
  long line = 0;
  std::string text;
  std::string reason;  // e.g. "the line stops short in the spot count"
};

using ReportItem = std::variant<ReportHeader, DayLine, UnreadableLine>;

// A line that begins a header block: whatever was being read before, a header starts here.
inline bool begins_header_block(std::string_view text) {
  return text.starts_with(BANNER_START);
}

// Pulls items from an open file in file order, each kept in the reader until the next one, so
// that a day line costs no copy and no allocation. The header a DayLine points to stays valid
// until the next header is returned. A header block that breaks off (its lines do not follow the
// order the program writes them in) is returned as far as it goes, with `complete` false, and
// the lines after its break are read again as day lines or unreadable lines.
class ReportReader {
 public:
  explicit ReportReader(std::FILE* file);
  // Reads `bytes` of the file from `start` (SIZE_MAX: to its end) by position, as if the file
  // held only those bytes but numbered its lines from start.number. Cut where a header block
  // begins, the parts of a file give the items one reader of the whole file gives.
  ReportReader(int fd, const LineStart& start, std::size_t bytes,
               FileSystem& files = system_files());
  // The next item, valid until the next call, or null at the end of the file. Throws FileError
  // on a read error.
  const ReportItem* next();

 private:
  // The next line: a view into the line reader's buffer, or into a line read again.
  bool take(Line& line);
  void put_back(const Line& line);
  void put_back(std::vector<SourceLine>& lines);
  // Fills `header` with the block that begins at `banner`.
  void read_header(const Line& banner, ReportHeader& header);
  const ReportItem* unreadable(const Line& line, const std::string& reason);

  LineReader source_;
  std::vector<SourceLine> put_back_;  // lines to read again, the next one last
  SourceLine taken_;                  // the line read again last
  std::vector<SourceLine> held_;      // the lines of a header block read so far
  // One item of each kind, each filled again in place: a day line costs no allocation, and the
  // header item is the header the day lines point to, so it is never copied.
  ReportItem header_item_;
  bool has_header_ = false;
  ReportItem day_item_;
  ReportItem unreadable_item_;
  std::string reason_;
};

}  // namespace spotentry::analysis
