#include "reading/report_reader.h"

#include <string_view>

#include "common/text.h"
#include "format/calendar.h"
#include "format/day_line.h"
#include "format/header_lines.h"
#include "format/observer_profile.h"
#include "format/report_text.h"
#include "reading/observed_month.h"

namespace spotentry::analysis {

namespace {

// Three address lines and the e-mail line stand between the identity and the month.
constexpr std::size_t ADDRESS_LINES = 4;

bool is_headings(std::string_view text) {
  return text.substr(0, text.find_last_not_of(' ') + 1) == COLUMN_HEADINGS;
}

// A line no header block can go on past: another banner, or a line too long to be the program's.
bool breaks_header(const Line& line) {
  return line.too_long || begins_header_block(line.text);
}

}  // namespace

ReportReader::ReportReader(std::FILE* file)
    : source_(::fileno(file), REPORT_LINE_LIMITS),
      header_item_(ReportHeader{}),
      day_item_(DayLine{}),
      unreadable_item_(UnreadableLine{}) {}

ReportReader::ReportReader(int fd, const LineStart& start, std::size_t bytes, FileSystem& files)
    : source_(fd, {REPORT_LINE_LIMITS.max_line, bytes, REPORT_LINE_LIMITS.end_mark}, start, files),
      header_item_(ReportHeader{}),
      day_item_(DayLine{}),
      unreadable_item_(UnreadableLine{}) {}

bool ReportReader::take(Line& line) {
  if (put_back_.empty()) return source_.next(line);
  taken_ = std::move(put_back_.back());
  put_back_.pop_back();
  line = {taken_.number, taken_.text, taken_.too_long};
  return true;
}

void ReportReader::put_back(const Line& line) {
  put_back_.push_back({line.number, std::string(line.text), line.too_long});
}

void ReportReader::put_back(std::vector<SourceLine>& lines) {
  for (auto it = lines.rbegin(); it != lines.rend(); ++it) put_back_.push_back(std::move(*it));
  lines.clear();
}

void ReportReader::read_header(const Line& banner, ReportHeader& header) {
  header = ReportHeader{};
  header.line = banner.number;

  // Reads the next line of the block; at a line that ends the block it gives the held lines and
  // that line back to be read again.
  std::vector<SourceLine>& held = held_;
  held.clear();
  const auto hold = [&](const Line& line) {
    held.push_back({line.number, std::string(line.text), line.too_long});
  };
  Line line;
  auto next_line = [&]() {
    if (!take(line)) {
      put_back(held);
      return false;
    }
    if (breaks_header(line)) {
      put_back(line);
      put_back(held);
      return false;
    }
    return true;
  };

  if (!next_line()) return;
  if (line.text.starts_with(IDENTIFIER_LINE_START)) {
    header.observer_id = line.text.substr(IDENTIFIER_LINE_START.size());
    if (!next_line()) return;
    header.observer_name = line.text;
    // The name may be any text: until the month line shows this is a header, it is only held.
    hold(line);
  } else if (line.text.starts_with(NAME_ONLY_LINE_START)) {
    header.observer_name = line.text.substr(NAME_ONLY_LINE_START.size());
  } else {
    put_back(line);
    return;
  }

  // The address lines, then the month. A block whose month line is missing may still end in its
  // column headings.
  const std::size_t address_from = held.size();
  const std::size_t most_held = held.size() + ADDRESS_LINES;
  for (;;) {
    if (!next_line()) return;
    if (is_headings(line.text)) {
      header.complete = true;
      return;
    }
    if (line.text.starts_with(MONTH_LINE_START)) break;
    hold(line);
    if (held.size() > most_held) {
      put_back(held);
      return;
    }
  }
  header.month_line = line.number;
  header.month_text = line.text.substr(MONTH_LINE_START.size());
  if (const auto month = read_month_text(header.month_text)) {
    header.month = month->month;
    header.year = month->year;
  }
  header.address.reserve(held.size() - address_from);
  for (std::size_t i = address_from; i < held.size(); ++i) {
    header.address.push_back(std::move(held[i].text));
  }
  held.clear();

  // The information lines, then the column headings.
  for (;;) {
    if (!next_line()) return;
    if (is_headings(line.text)) {
      header.complete = true;
      return;
    }
    hold(line);
    if (held.size() > static_cast<std::size_t>(MAX_INFO_LINES)) {
      put_back(held);
      return;
    }
  }
}

const ReportItem* ReportReader::next() {
  Line line;
  if (!take(line)) return nullptr;
  if (line.too_long) {
    return unreadable(line,
                      "longer than " + std::to_string(REPORT_LINE_LIMITS.max_line) + " bytes");
  }
  if (begins_header_block(line.text)) {
    read_header(line, std::get<ReportHeader>(header_item_));
    has_header_ = true;
    return &header_item_;
  }
  // The day line of the item before is filled again: its views need no memory of their own.
  DayLine& day = std::get<DayLine>(day_item_);
  if (!read_day_line(line.text, day, reason_)) return unreadable(line, reason_);
  day.line = line.number;
  day.text = line.text;
  day.header = has_header_ ? &std::get<ReportHeader>(header_item_) : nullptr;
  return &day_item_;
}

const ReportItem* ReportReader::unreadable(const Line& line, const std::string& reason) {
  UnreadableLine& unreadable = std::get<UnreadableLine>(unreadable_item_);
  unreadable.line = line.number;
  unreadable.text.assign(line.text);
  unreadable.reason.assign(reason);
  return &unreadable_item_;
}

}  // namespace spotentry::analysis
