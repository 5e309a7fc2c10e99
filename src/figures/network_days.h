// The observer-days of a network's report files, held compactly: a network's decades are a
// million day lines or more, and every figure of the network is worked out over this form.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "figures/month_figures.h"
#include "reading/report_reader.h"

namespace spotentry::analysis {

// One observer's day. `link` is the day line's place while the files are read (a running line
// number over all files, see NetworkDays::place); once the days are gathered it chains the
// observer-days of one date together.
struct ObserverDay {
  static constexpr std::uint16_t NONE = 0xFFFF;   // no hemispheric number
  static constexpr std::uint8_t GOOD_SEEING = 1;  // the day's seeing counts for k
  static constexpr std::uint8_t LEFT_OUT = 2;     // clipped out of its day's number

  std::uint32_t link = 0;
  std::int32_t date : 24;  // day number (figures/day_number.h)
  // A byte of its own, no bit-field beside the date: a thread clears a day's flags while others
  // look up the dates of the same observer's days.
  std::uint8_t flags = 0;
  std::uint16_t observer = 0;  // index into NetworkDays::observers
  std::uint16_t w = 0;         // R = 10g + s, or the typed W
  std::uint16_t north = NONE;  // R_N = 10 ng + ns
  std::uint16_t south = NONE;  // R_S = 10 sg + ss

  bool good_seeing() const { return flags & GOOD_SEEING; }
  bool left_out() const { return flags & LEFT_OUT; }
};
static_assert(sizeof(ObserverDay) == 16, "an observer-day takes 16 bytes");

struct NetworkObserver {
  std::string id;    // the I.D. the day lines give, without blanks; bytes as in the file
  std::string name;  // from the first header that names the I.D.
  std::vector<std::string> address;  // that header's address and e-mail lines
};

struct NetworkDays {
  std::vector<NetworkObserver> observers;
  // By observer, then by date; one per observer and date.
  std::vector<ObserverDay> days;
  // Where the file of each running line number starts, for the messages.
  std::vector<std::string> file_names;
  std::vector<std::uint32_t> file_starts;

  // "FILE:LINE" of a running line number.
  std::string place(std::uint32_t running_line) const;
};

// Reads report files into NetworkDays, one file at a time. The days of a header without month
// and year, days before any header, days not in their month and days without a relative number
// are passed over; a day an observer gives twice counts once, by its later line.
class NetworkReader {
 public:
  // `seeing` (may be null: every day) says which days count for k. `warn` receives
  // "FILE:LINE: message" for what is passed over or replaced, and the second name of an I.D.
  NetworkReader(const SeeingFilter* seeing, std::function<void(const std::string&)> warn);

  // Room for the days of report files of this many bytes in all: the room is taken at once, and
  // the pages a shorter file leaves unused are never touched, so the days are never copied
  // while the files are read.
  void reserve(std::uintmax_t report_bytes);

  // Throws FileError "cannot read NAME: reason".
  void read_file(const std::string& name, std::FILE* file);

  // Sorts the days, keeps the later of a day given twice (said), and leaves the reader empty.
  NetworkDays take();

 private:
  // The header is that of the day line, or null when it names another observer.
  std::uint16_t observer_index(const std::string& id, const ReportHeader* header,
                               const std::string& where);

  const SeeingFilter* seeing_;
  std::function<void(const std::string&)> warn_;
  NetworkDays network_;
  std::vector<bool> second_name_said_;  // per observer: its second name was warned of once
  std::uint32_t lines_before_ = 0;      // running line number of the current file's line 0
};

// Links the days of each date: `first[date - first_date]` is the index of the date's first
// observer-day (or NO_DAY), and each day's `link` the next one of its date.
inline constexpr std::uint32_t NO_DAY = 0xFFFFFFFF;
std::vector<std::uint32_t> link_dates(std::vector<ObserverDay>& days, int first_date,
                                      int last_date);

}  // namespace spotentry::analysis
