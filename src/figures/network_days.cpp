/*
 * Gathers the day lines of several report files into one array of 16-byte records, sorted by
 * observer and date, with one record per pair. A reader is given its files one after another; as
 * lines arrive, the current header supplies the month and, where a line names no observer, the
 * identifier. Until the sort, a record's link holds a line number that runs on across files, which
 * settles which of two lines for the same day is later and lets a warning name its file. Taking
 * the result empties the reader, and chaining the records by date then overwrites those line
 * numbers, so places must be looked up before that.
 */
#include "figures/network_days.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <variant>

#include "common/cp437.h"
#include "common/text.h"
#include "format/day_number.h"
#include "reading/report_file.h"

namespace spotentry::analysis {

namespace {

// Day numbers of years 1 to 9999 fit the record's 24 bits with room to spare.
constexpr std::uint32_t MOST_OBSERVERS = 0xFFFF;
// 65535 is the mark for no number, so 65534 is the highest value a 16-bit field can hold as a
// count.
constexpr int LARGEST_NUMBER = ObserverDay::NONE - 1;
// No day line is shorter: its pieces up to the identifier take 60 columns.
constexpr std::uintmax_t SHORTEST_DAY_LINE = 60;

std::uint16_t small_number(std::optional<int> value) {
  if (!value || *value < 0 || *value > LARGEST_NUMBER) return ObserverDay::NONE;
  return static_cast<std::uint16_t>(*value);
}

}  // namespace

std::string NetworkDays::place(std::uint32_t running_line) const {
  const auto after = std::upper_bound(file_starts.begin(), file_starts.end(), running_line);
  const std::size_t file = static_cast<std::size_t>(after - file_starts.begin()) - 1;
  return file_names[file] + ":" + std::to_string(running_line - file_starts[file]);
}

NetworkReader::NetworkReader(const SeeingFilter* seeing,
                             std::function<void(const std::string&)> warn)
    : seeing_(seeing), warn_(std::move(warn)) {}

std::uint16_t NetworkReader::observer_index(const std::string& id, const ReportHeader* header,
                                            const std::string& where) {
  const std::string name = header ? trim(header->observer_name) : "";
  std::vector<NetworkObserver>& observers = network_.observers;
  // A linear search is affordable because read_file calls this only when the identifier changes or
  // a new header has come.
  const auto found = std::find_if(observers.begin(), observers.end(),
                                  [&](const NetworkObserver& o) { return o.id == id; });
  if (found == observers.end()) {
    if (observers.size() >= MOST_OBSERVERS) {
      throw std::runtime_error(where + ": more than 65535 observers");
    }
    observers.push_back({id, name, header ? header->address : std::vector<std::string>{}});
    second_name_said_.push_back(false);
    return static_cast<std::uint16_t>(observers.size() - 1);
  }
  // An observer first met through another observer's header has no name yet, so the first header
  // of its own that gives one fills in name and address together.
  if (found->name.empty()) {
    found->name = name;
    if (header) found->address = header->address;
  } else if (!name.empty() && name != found->name &&
             !second_name_said_[static_cast<std::size_t>(found - observers.begin())]) {
    second_name_said_[static_cast<std::size_t>(found - observers.begin())] = true;
    warn_(where + ": the I.D. " + visible_pc_text(id) + " is also named \"" +
          visible_pc_text(name) + "\"; the first name, \"" + visible_pc_text(found->name) +
          "\", is kept");
  }
  return static_cast<std::uint16_t>(found - observers.begin());
}

void NetworkReader::reserve(std::uintmax_t report_bytes) {
  network_.days.reserve(static_cast<std::size_t>(report_bytes / SHORTEST_DAY_LINE) + 1);
}

void NetworkReader::read_file(const std::string& name, std::FILE* file) {
  network_.file_names.push_back(name);
  network_.file_starts.push_back(lines_before_);
  const auto where = [&](long line) { return name + ":" + std::to_string(line); };
  std::optional<MonthKey> month;  // of the header being read, when it gives one
  std::string header_id;
  // The observer of the last day line, looked up once for the run of lines that give it.
  std::string last_id;
  std::uint16_t last_observer = 0;
  bool have_last = false;
  long last_line = 0, unreadable = 0;
  read_report(name, file, [&](const ReportItem& item) {
    if (const auto* header = std::get_if<ReportHeader>(&item)) {
      last_line = std::max(last_line, header->line);
      // The next day line must look its observer up again even if the identifier is the same,
      // since this header may bring a name not yet known.
      have_last = false;
      // Without the reset, days under a header lacking a month would be filed under the previous
      // header's month.
      month.reset();
      header_id = trim(header->observer_id);
      if (!header->month || !header->year) {
        warn_(where(header->line) + ": the header gives no month and year (\"" +
              visible_pc_text(header->month_text) + "\"); its days are passed over");
      } else {
        month = MonthKey{*header->year, *header->month};
      }
      return;
    }
    const auto* line = std::get_if<DayLine>(&item);
    if (!line) {
      ++unreadable;
      return;
    }
    last_line = std::max(last_line, line->line);
    if (!line->header) {
      warn_(where(line->line) + ": a day line before any header, passed over");
      return;
    }
    if (!month) return;  // said once at its header
    if (line->day < 1 || line->day > days_in_month(*month)) {
      warn_(where(line->line) + ": day " + std::to_string(line->day) + " is not in " +
            month_title(*month) + ", passed over");
      return;
    }
    if (line->observer_cut) warn_(where(line->line) + ": " + std::string(OBSERVER_CUT_NOTE));
    DayValues values;
    values.g = line->g, values.s = line->s, values.w = line->w;
    values.ng = line->ng, values.sg = line->sg, values.ns = line->ns, values.ss = line->ss;
    const std::optional<int> r = relative_number(values);
    if (!r) return;  // a day without a count says nothing of the number
    if (*r > LARGEST_NUMBER) {
      warn_(where(line->line) + ": the relative number " + std::to_string(*r) +
            " is beyond what the network figures hold, passed over");
      return;
    }
    std::string id = trim(line->observer);
    if (id.empty()) id = header_id;
    if (id.empty()) {
      warn_(where(line->line) + ": the day line and its header name no observer, passed over");
      return;
    }
    // The header's name belongs to the header's own identifier, so a line naming someone else
    // passes null and leaves that observer's name alone.
    if (!have_last || id != last_id) {
      last_observer =
          observer_index(id, id == header_id ? line->header : nullptr, where(line->line));
      last_id = std::move(id);
      have_last = true;
    }
    // The sum is made in 64 bits so that passing the 32-bit link is noticed instead of wrapping
    // round to an earlier line.
    const std::uint64_t running = static_cast<std::uint64_t>(lines_before_) + line->line;
    if (running > 0xFFFFFFFFu) throw std::runtime_error(where(line->line) + ": too many lines");
    ObserverDay day;
    day.link = static_cast<std::uint32_t>(running);
    day.date = day_number(month->year, month->month, line->day);
    day.flags = !seeing_ || seeing_->accepts(trim(line->seeing)) ? ObserverDay::GOOD_SEEING : 0;
    day.observer = last_observer;
    day.w = static_cast<std::uint16_t>(*r);
    const std::uint16_t north = small_number(northern_number(values));
    const std::uint16_t south = small_number(southern_number(values));
    // Both hemispheres are stored or neither, so code that finds a northern number may read the
    // southern one without a test.
    if (north != ObserverDay::NONE && south != ObserverDay::NONE) {
      day.north = north;
      day.south = south;
    }
    network_.days.push_back(day);
  });
  if (unreadable > 0) warn_(unreadable_lines_left_out(name, unreadable));
  lines_before_ += static_cast<std::uint32_t>(last_line) + 1;
}

NetworkDays NetworkReader::take() {
  std::vector<ObserverDay>& days = network_.days;
  std::sort(days.begin(), days.end(), [](const ObserverDay& a, const ObserverDay& b) {
    if (a.observer != b.observer) return a.observer < b.observer;
    if (a.date != b.date) return a.date < b.date;
    // Among lines for the same observer and date, the one read last comes last, which the pass
    // below relies on.
    return a.link < b.link;
  });
  std::size_t kept = 0;
  for (std::size_t i = 0; i < days.size(); ++i) {
    if (kept > 0 && days[kept - 1].observer == days[i].observer &&
        days[kept - 1].date == days[i].date) {
      const CivilDate date = civil_date(days[i].date);
      warn_(network_.place(days[i].link) + ": day " + std::to_string(date.day) + " of " +
            month_code({date.year, date.month}) + " of " + network_.observers[days[i].observer].id +
            " is also on " + network_.place(days[kept - 1].link) + "; this later line counts");
      days[kept - 1] = days[i];
    } else {
      days[kept++] = days[i];
    }
  }
  days.resize(kept);
  NetworkDays taken = std::move(network_);
  network_ = {};
  second_name_said_.clear();
  lines_before_ = 0;
  return taken;
}

// Every date must lie within first_date and last_date, as it indexes the table unchecked.
std::vector<std::uint32_t> link_dates(std::vector<ObserverDay>& days, int first_date,
                                      int last_date) {
  std::vector<std::uint32_t> first(static_cast<std::size_t>(last_date - first_date + 1), NO_DAY);
  // Going backwards and putting each day at the head leaves every chain in ascending index order,
  // hence by observer when the days are sorted so. If days 0 and 2 share a date, 2 is linked first
  // and ends the chain, then 0 becomes the head and points to 2.
  for (std::size_t i = days.size(); i-- > 0;) {
    std::uint32_t& head = first[static_cast<std::size_t>(days[i].date - first_date)];
    days[i].link = head;
    head = static_cast<std::uint32_t>(i);
  }
  return first;
}

}  // namespace spotentry::analysis
