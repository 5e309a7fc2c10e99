#include "figures/month_collector.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "common/cp437.h"
#include "common/files.h"
#include "common/text.h"
#include "reading/pieces_in_order.h"
#include "reading/report_file.h"

namespace spotentry::analysis {

namespace {

DayValues values_of(const DayLine& line, std::size_t file) {
  return {line.day, trim(line.seeing), line.g,  line.s, line.w,   line.ng,
          line.sg,  line.ns,           line.ss, file,   line.line};
}

void append_place(std::string& out, const std::string& file, long line) {
  out += file;
  out += ':';
  char digits[24];
  out.append(digits, std::to_chars(digits, digits + sizeof digits, line).ptr);
}

std::string place(const std::string& file, long line) {
  std::string text;
  append_place(text, file, line);
  return text;
}

bool in_order(const CollectedMonth& a, const CollectedMonth& b) {
  return std::pair(a.month.key, a.month.observer.key()) <
         std::pair(b.month.key, b.month.observer.key());
}

// Counts the day's R into the month's sum (`sign` 1), or takes it out again (-1).
void count_r(CollectedMonth& month, const DayValues& day, int sign) {
  if (const std::optional<int> r = relative_number(day)) {
    month.r_sum += sign * *r;
    month.r_days += sign;
  }
}

// Puts the months in calendar order, then by observer. They are sorted as small pairs of
// numbers (a month's number and its position) and then moved each once to its place: a sort that
// compared and swapped the months themselves would look at each of them many times, seldom in
// the cache. Only the observers of one month are told apart by their names.
void sort_months(std::deque<CollectedMonth>& months) {
  // Reports are mostly read in the order they were keyed, so the months are often in order.
  if (std::is_sorted(months.begin(), months.end(), in_order)) return;
  struct Place {
    int month;
    std::uint32_t position;  // in `months` as they are
  };
  std::vector<Place> places;
  places.reserve(months.size());
  for (std::uint32_t i = 0; i < months.size(); ++i) {
    places.push_back({month_number(months[i].month.key), i});
  }
  std::sort(places.begin(), places.end(),
            [](const Place& a, const Place& b) { return a.month < b.month; });
  for (auto run = places.begin(); run != places.end();) {
    const auto end = std::find_if(run, places.end(),
                                  [&](const Place& place) { return place.month != run->month; });
    if (end - run > 1) {
      std::sort(run, end, [&](const Place& a, const Place& b) {
        return months[a.position].month.observer.key() < months[b.position].month.observer.key();
      });
    }
    run = end;
  }
  // places[i].position is the month that belongs at i: follow each cycle of moves once.
  constexpr std::uint32_t PLACED = UINT32_MAX;
  for (std::size_t start = 0; start < places.size(); ++start) {
    if (places[start].position == PLACED) continue;
    CollectedMonth held = std::move(months[start]);
    std::size_t at = start;
    while (places[at].position != start) {
      const std::size_t from = places[at].position;
      months[at] = std::move(months[from]);
      places[at].position = PLACED;
      at = from;
    }
    months[at] = std::move(held);
    places[at].position = PLACED;
  }
}

}  // namespace

MonthCollector::MonthCollector(std::function<void(const std::string&)> warn,
                               const PieceReading& reading)
    : warn_(std::move(warn)), reading_(reading) {}

MonthCollector::MonthCollector(const std::string& name, std::size_t file_number,
                               PieceWarnings& kept)
    : piece_warnings_(&kept) {
  file_names_.resize(file_number + 1);
  file_names_[file_number] = name;
}

std::size_t MonthCollector::month_of(const MonthKey& key, std::string_view id,
                                     std::string_view name) {
  if (const auto found = index_.find(key, id.empty() ? name : id)) return *found;
  months_.push_back({{key, observer_of(id, name), {}}});
  index_.add(months_.size() - 1);
  return months_.size() - 1;
}

const Observer& MonthCollector::observer_of(std::string_view id, std::string_view name,
                                            const Observer* made) {
  const std::size_t count = recent_observers_.size();
  for (std::size_t back = 0; back < count; ++back) {  // the latest first
    const Observer& recent = recent_observers_[(latest_observer_ + count - back) % count];
    if (recent.id() == id && recent.name() == name) return recent;
  }
  latest_observer_ = (latest_observer_ + 1) % count;
  Observer& fresh = recent_observers_[latest_observer_];
  fresh = made ? *made : Observer(std::string(id), std::string(name));
  return fresh;
}

void MonthCollector::say(const std::string& text) {
  if (!piece_warnings_) {
    warn_(text);
    return;
  }
  piece_warnings_->texts += text;
  piece_warnings_->entries.push_back({PieceWarnings::TEXT, 0, 0, piece_warnings_->texts.size()});
}

void MonthCollector::say_found_again(const std::string& name, long line, int day,
                                     const MonthKey& key, const DayValues& earlier) {
  // A report of many runs over the same months says this of millions of days: it is built in
  // one text kept from line to line.
  std::string& text = warning_;
  text.clear();
  append_place(text, name, line);
  text += ": day ";
  text += std::to_string(day);
  text += " of ";
  append_month_code(text, key);
  text += " is also on ";
  append_place(text, file_names_[earlier.file], earlier.line);
  text += "; this later line counts";
  say(text);
}

long MonthCollector::read_items(const std::string& name, std::size_t file_number,
                                ReportReader& reader) {
  std::size_t month_at = 0;
  CollectedMonth* month = nullptr;  // the block being read, when its header gives a month
  long unreadable = 0;
  while (const ReportItem* item = reader.next()) {
    if (const auto* header = std::get_if<ReportHeader>(item)) {
      month = nullptr;
      if (!header->month || !header->year) {
        say(place(name, header->line) + ": the header gives no month and year (\"" +
            visible_pc_text(header->month_text) + "\"); its days are passed over");
        continue;
      }
      const MonthKey key{*header->year, *header->month};
      month_at = month_of(key, trimmed(header->observer_id), trimmed(header->observer_name));
      month = &months_[month_at];
    } else if (const auto* line = std::get_if<DayLine>(item)) {
      if (!line->header) {
        ++lines_left_out_;
        say(place(name, line->line) + ": a day line before any header, passed over");
      } else if (!month) {
        ++lines_left_out_;  // its header had no month; that was said once at the header
      } else if (line->day < 1 || line->day > days_in_month(month->month.key)) {
        ++lines_left_out_;
        say(place(name, line->line) + ": day " + std::to_string(line->day) + " is not in " +
            month_title(month->month.key) + ", passed over");
      } else {
        if (line->observer_cut)
          say(place(name, line->line) + ": " + std::string(OBSERVER_CUT_NOTE));
        const DayValues values = values_of(*line, file_number);
        if (!MonthDays::fits(values)) {
          say(place(name, line->line) + ": day " + std::to_string(line->day) + " of " +
              month_code(month->month.key) + " has a count above " +
              std::to_string(MonthDays::MAX_COUNT) + ", passed over");
          continue;
        }
        count_r(*month, values, 1);
        if (const std::optional<DayValues> earlier = month->month.days.set(values)) {
          count_r(*month, *earlier, -1);
          say_found_again(name, line->line, line->day, month->month.key, *earlier);
        } else if (piece_warnings_) {
          // A piece before may have given the day: that is known once it is taken in.
          piece_warnings_->entries.push_back(
              {static_cast<std::uint32_t>(month_at), line->day, line->line, 0});
        }
      }
    } else {
      ++unreadable;
    }
  }
  return unreadable;
}

void MonthCollector::take_in(MonthCollector& piece) {
  // Where each month of the piece stands here, when a piece before gave it.
  std::vector<CollectedMonth*> here(piece.months_.size(), nullptr);
  for (std::size_t i = 0; i < here.size(); ++i) {
    const ObservedMonth& month = piece.months_[i].month;
    if (const auto found = index_.find(month.key, month.observer.key())) here[i] = &months_[*found];
  }
  const PieceWarnings& said = *piece.piece_warnings_;
  const std::string& name = file_names_.back();
  std::size_t text_from = 0;
  for (const PieceWarnings::Entry& entry : said.entries) {
    if (entry.month == PieceWarnings::TEXT) {
      warning_.assign(said.texts, text_from, entry.text_end - text_from);
      text_from = entry.text_end;
      warn_(warning_);
    } else if (const CollectedMonth* month = here[entry.month]) {
      const auto earlier = month->month.days.find(entry.day);
      if (earlier != month->month.days.end()) {
        say_found_again(name, entry.line, entry.day, month->month.key, earlier->second);
      }
    }
  }
  for (std::size_t i = 0; i < here.size(); ++i) {
    CollectedMonth& month = piece.months_[i];
    if (CollectedMonth* into = here[i]) {
      month.month.days.for_each([&](const DayValues& values) {
        if (const auto earlier = into->month.days.set(values)) count_r(*into, *earlier, -1);
      });
      into->r_sum += month.r_sum;
      into->r_days += month.r_days;
    } else {
      const Observer& observer = month.month.observer;
      month.month.observer = observer_of(observer.id(), observer.name(), &observer);
      months_.push_back(std::move(month));
      index_.add(months_.size() - 1);
    }
  }
  lines_left_out_ += piece.lines_left_out_;
}

void MonthCollector::read_file(const std::string& name, std::FILE* file) {
  const std::size_t file_number = file_names_.size();
  file_names_.push_back(name);
  const int fd = ::fileno(file);
  const std::vector<ReportPiece> pieces = cut_report(fd, reading_);
  long unreadable = 0;
  if (pieces.empty()) {
    ReportReader reader(file);
    unreadable = reading_of(name, [&] { return read_items(name, file_number, reader); });
  } else {
    struct Piece {
      PieceWarnings warnings;
      std::unique_ptr<MonthCollector> months;
      long unreadable = 0;
      std::optional<std::string> failure;  // the system's reason a read failed
    };
    const std::size_t threads = reading_threads(reading_);
    std::vector<Piece> read(slots(threads));
    pieces_in_order(
        pieces.size(), threads,
        [&](std::size_t i, std::size_t slot) {
          Piece& piece = read[slot];
          piece.warnings = {};
          piece.months.reset();
          piece.failure.reset();
          if (too_large_to_hold(pieces[i], reading_)) return;
          piece.months.reset(new MonthCollector(name, file_number, piece.warnings));
          try {
            ReportReader reader(fd, pieces[i].start, pieces[i].bytes, *reading_.files);
            piece.unreadable = piece.months->read_items(name, file_number, reader);
          } catch (const FileError& e) {
            piece.failure = e.what();
          }
        },
        [&](std::size_t i, std::size_t slot) {
          Piece& piece = read[slot];
          if (!piece.months) {
            // Read here on from the pieces before, as the whole file's reader reads on.
            ReportReader reader(fd, pieces[i].start, pieces[i].bytes, *reading_.files);
            unreadable += reading_of(name, [&] { return read_items(name, file_number, reader); });
            return true;
          }
          take_in(*piece.months);
          piece.months.reset();
          unreadable += piece.unreadable;
          if (piece.failure) cannot_read(name, *piece.failure);
          return true;
        });
  }
  lines_left_out_ += unreadable;
  if (unreadable > 0) warn_(unreadable_lines_left_out(name, unreadable));
}

std::deque<CollectedMonth> MonthCollector::take_months() {
  index_ = MonthIndex(months_);  // its room too
  sort_months(months_);
  std::deque<CollectedMonth> result;
  result.swap(months_);
  return result;
}

}  // namespace spotentry::analysis
