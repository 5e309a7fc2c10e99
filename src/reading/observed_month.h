// A month of one observer's days, gathered from the report files, one line per day.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "format/calendar.h"

namespace spotentry::analysis {

// The values of one day line that the figures use, and where the line stands.
struct DayValues {
  int day = 0;
  std::string seeing;  // the seeing piece without its blanks
  std::optional<int> g, s, w, ng, sg, ns, ss;
  std::size_t file = 0;  // which of the files read, counted from 0
  long line = 0;
};

// The days of a month, one slot a day: the counts in 16 bits and the seeing piece, in 20
// bytes. A month's days are mostly on lines close together in one file (a header block's days,
// or a few runs in a row), so a slot keeps its line as a step of at most 255 from the line
// before the month's first day; the days of a month that lie further apart keep their file and
// line beside the slots, 8 bytes more a day. A month keeps under 1 KB however many lines gave
// its days. A line number beyond 4,294,967,295 is kept as that number. Read as a map by the day
// of the month: iterating gives (day, values) in day order.
class MonthDays {
 public:
  // The largest count a slot keeps; more is only ever a hand edit.
  static constexpr int MAX_COUNT = 32767;
  static constexpr std::size_t SEEING_BYTES = 5;

  class iterator {
   public:
    using value_type = std::pair<int, DayValues>;
    struct Arrow {
      value_type value;
      const value_type* operator->() const { return &value; }
    };
    value_type operator*() const { return {day_, days_->values_of(day_)}; }
    Arrow operator->() const { return {**this}; }
    iterator& operator++();
    bool operator==(const iterator& other) const { return day_ == other.day_; }

   private:
    friend class MonthDays;
    iterator(const MonthDays* days, int day) : days_(days), day_(day) {}
    const MonthDays* days_;
    int day_;
  };

  MonthDays() = default;
  MonthDays(const MonthDays& other);
  MonthDays& operator=(const MonthDays& other);
  MonthDays(MonthDays&&) noexcept = default;
  MonthDays& operator=(MonthDays&&) noexcept = default;

  iterator begin() const;
  iterator end() const { return {this, DAYS + 1}; }
  iterator find(int day) const;
  std::size_t size() const { return days_ ? std::popcount(days_->present) : 0; }
  bool empty() const { return !days_ || days_->present == 0; }

  // Whether a slot can keep the values: a day of 1 to 31, counts up to MAX_COUNT, a seeing of
  // at most SEEING_BYTES that does not end in a blank (the reader's seeing is trimmed).
  static bool fits(const DayValues& values);
  // Keeps `values` (which must fit) as its day's, in place of what the day held; returns what
  // it held, if anything.
  std::optional<DayValues> set(const DayValues& values);

  // Calls `each(values)` for every day in day order, with one DayValues filled in place day
  // after day: the figures go over every day of every month, and a DayValues made afresh for
  // each (its seeing a string) costs about as much as the counting.
  template <typename Each>
  void for_each(Each&& each) const {
    if (!days_) return;
    DayValues values;
    for (std::uint32_t left = days_->present; left != 0; left &= left - 1) {
      fill(std::countr_zero(left) + 1, values);
      each(static_cast<const DayValues&>(values));
    }
  }

 private:
  static constexpr int DAYS = 31;
  static constexpr std::int16_t NOT_GIVEN = -1;
  static constexpr long LONGEST_STEP = UINT8_MAX;
  struct Slot {
    std::array<std::int16_t, 7> counts;     // g, s, w, ng, sg, ns, ss
    std::array<char, SEEING_BYTES> seeing;  // filled up with blanks
    std::uint8_t step;  // the line's, from Days::before (while the month has no places_)
  };
  struct Place {
    std::uint32_t file = 0;
    std::uint32_t line = 0;
  };
  struct Days {
    std::uint32_t present = 0;  // bit d - 1 for day d
    std::uint32_t file = 0;     // of every day's line, while the month has no places_
    std::uint32_t before = 0;   // the line before the first day's
    std::array<Slot, DAYS> slots;
  };

  // The counts of a day in the order a slot keeps them.
  static constexpr std::optional<int> DayValues::*COUNTS[] = {
      &DayValues::g,  &DayValues::s,  &DayValues::w, &DayValues::ng,
      &DayValues::sg, &DayValues::ns, &DayValues::ss};
  // Calls `each(i, member)` for each count, its place and member known when compiled: every
  // line read and every day counted goes through these, and a loop over the table did not
  // unroll.
  template <typename Each>
  static void for_each_count(Each&& each) {
    [&]<std::size_t... I>(std::index_sequence<I...>) {
      (each(I, COUNTS[I]), ...);
    }
    (std::make_index_sequence<std::size(COUNTS)>{});
  }
  // The values of `day`, which is there.
  void fill(int day, DayValues& values) const {
    const Slot& kept = days_->slots[static_cast<std::size_t>(day - 1)];
    values.day = day;
    std::size_t length = SEEING_BYTES;
    while (length > 0 && kept.seeing[length - 1] == ' ') --length;
    values.seeing.assign(kept.seeing.data(), length);
    for_each_count([&](std::size_t i, std::optional<int> DayValues::*count) {
      values.*count =
          kept.counts[i] != NOT_GIVEN ? std::optional<int>(kept.counts[i]) : std::nullopt;
    });
    if (places_) {
      const Place& place = (*places_)[static_cast<std::size_t>(day - 1)];
      values.file = place.file;
      values.line = place.line;
    } else {
      values.file = days_->file;
      values.line = static_cast<long>(days_->before) + kept.step;
    }
  }
  DayValues values_of(int day) const;
  bool has(int day) const {
    return days_ && day >= 1 && day <= DAYS && (days_->present >> (day - 1) & 1) != 0;
  }
  // Where each day's line stands from now on, for a day whose line is not a short step on.
  void keep_places();

  // Made with the first day, so a month without days costs nothing; a move costs no copy.
  std::unique_ptr<Days> days_;
  std::unique_ptr<std::array<Place, DAYS>> places_;
};

// Whose a month is: its header's observer identifier and name. Copies share the one text, so
// the months of an observer keep a handle each rather than the text.
class Observer {
 public:
  Observer() = default;  // no identifier and no name
  Observer(std::string id, std::string name)
      : names_(std::make_shared<const Names>(Names{std::move(id), std::move(name)})) {}

  // Without its blanks at either end; "" when the header has none.
  const std::string& id() const { return names_ ? names_->id : none(); }
  const std::string& name() const { return names_ ? names_->name : none(); }
  // What tells the observers of a month apart: the identifier, or the name when there is none.
  std::string_view key() const { return id().empty() ? name() : id(); }

 private:
  struct Names {
    std::string id, name;
  };
  static const std::string& none();
  std::shared_ptr<const Names> names_;
};

struct ObservedMonth {
  MonthKey key;
  Observer observer;
  MonthDays days;  // by day of the month
};

// "1996-01".
std::string month_code(const MonthKey& key);
// The same appended to `out`, as every warning of a day keyed twice says it.
void append_month_code(std::string& out, const MonthKey& key);
// "JANUARY 1996".
std::string month_title(const MonthKey& key);

// The bytes of a report (PC characters) as UTF-8, or as ASCII stand-ins.
std::string pc_text(const std::string& bytes, bool utf8);

// "JD, Jane Observer", "JD" or "Jane Observer".
std::string observer_text(const ObservedMonth& month, bool utf8);

// The observer's identifier, or the name when the header has no identifier.
std::string short_observer_text(const ObservedMonth& month, bool utf8);

}  // namespace spotentry::analysis
