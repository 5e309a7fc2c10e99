// Reads report files as this program writes them: header blocks and day lines, one item at a
// time, so a file of any size is read in bounded memory. No terminal code lives here.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <variant>

namespace spotentry::analysis {

// A header block, from its banner line to its column headings.
struct ReportHeader {
  long line = 0;               // line number of the banner
  std::string observer_id;     // "" when the header says "From:" (no identifier)
  std::string observer_name;
  std::string month_text;      // as on the "For the month of:" line
  std::optional<int> month;    // 1 to 12, from the "For the month of:" line
  std::optional<int> year;     // four digits, from the same line
};

// One day line; a count not given (the dash piece) is empty.
struct DayLine {
  long line = 0;
  std::string text;             // the line as read, without its line end, bytes kept
  const ReportHeader* header;   // the block it belongs to; null for a day before any header
  int day = 0;
  std::string seeing;           // the five characters of the seeing piece
  std::optional<std::string> ut;  // four digits as written; empty when the piece is blank
  std::optional<int> g, s, w, ng, sg, ns, ss;
  std::string observer;         // the observer piece between the bars, blanks kept
  std::string remark;           // the text after "| ", without the leading blank
};

// A line that is neither part of a header block nor a day line.
struct UnreadableLine {
  long line = 0;
  std::string text;
};

using ReportItem = std::variant<ReportHeader, DayLine, UnreadableLine>;

// Pulls items from an open file in file order. The header a DayLine points to stays valid until
// the next header is returned.
class ReportReader {
 public:
  explicit ReportReader(std::FILE* file);
  // The next item, or nothing at the end of the file. Throws FileError on a read error.
  std::optional<ReportItem> next();

 private:
  std::FILE* file_;
  long line_ = 0;
  std::optional<ReportHeader> current_header_;
};

}  // namespace spotentry::analysis
