/*
 * Packs a month's days into small slots, unpacks them again, and spells out months and observers
 * as text. set() writes a day's slot and marks its bit in `present`; iteration and find() go by
 * that bit, and fill() rebuilds the DayValues. Lines are kept as short steps until one does not
 * fit; keep_places() then moves the month over to full file and line numbers.
 */
#include "reading/observed_month.h"

#include <algorithm>
#include <cstdio>

#include "common/cp437.h"
#include "format/calendar.h"

namespace spotentry::analysis {

MonthDays::MonthDays(const MonthDays& other) {
  if (other.days_) days_ = std::make_unique<Days>(*other.days_);
  if (other.places_) places_ = std::make_unique<std::array<Place, DAYS>>(*other.places_);
}

MonthDays& MonthDays::operator=(const MonthDays& other) {
  // The copy is made in full before the move, so a failed allocation leaves this month as it was.
  if (this != &other) *this = MonthDays(other);
  return *this;
}

MonthDays::iterator& MonthDays::iterator::operator++() {
  do {
    ++day_;
  } while (day_ <= DAYS && !days_->has(day_));
  return *this;
}

MonthDays::iterator MonthDays::begin() const {
  // Starts on day 0, which is never present, so that the step can find day 1; a month without days
  // runs on to 32, which is end().
  iterator first(this, 0);
  return ++first;
}

MonthDays::iterator MonthDays::find(int day) const {
  return has(day) ? iterator(this, day) : end();
}

DayValues MonthDays::values_of(int day) const {
  DayValues values;
  fill(day, values);
  return values;
}

bool MonthDays::fits(const DayValues& values) {
  if (values.day < 1 || values.day > DAYS || values.seeing.size() > SEEING_BYTES) return false;
  // fill() strips trailing blanks, so a seeing that ends in one would come back shorter.
  if (!values.seeing.empty() && values.seeing.back() == ' ') return false;
  if (values.file > UINT32_MAX || values.line <= 0) return false;
  bool counts_fit = true;
  for_each_count([&](std::size_t, std::optional<int> DayValues::*count) {
    const std::optional<int>& value = values.*count;
    // A negative count is refused because -1 in a slot stands for a count not given.
    counts_fit &= !value || (*value >= 0 && *value <= MAX_COUNT);
  });
  return counts_fit;
}

void MonthDays::keep_places() {
  places_ = std::make_unique<std::array<Place, DAYS>>();
  // Each turn clears the lowest bit set: 0b10010 gives places 1 and 4, which are days 2 and 5.
  for (std::uint32_t left = days_->present; left != 0; left &= left - 1) {
    const auto at = static_cast<std::size_t>(std::countr_zero(left));
    (*places_)[at] = {days_->file, days_->before + days_->slots[at].step};
  }
}

std::optional<DayValues> MonthDays::set(const DayValues& values) {
  const auto at = static_cast<std::size_t>(values.day - 1);
  const std::uint32_t bit = 1U << at;
  const auto line = static_cast<std::uint32_t>(std::min<long>(values.line, UINT32_MAX));
  std::optional<DayValues> earlier;
  if (!days_) {
    days_ = std::make_unique<Days>();
    days_->file = static_cast<std::uint32_t>(values.file);
    days_->before = line - 1;
  } else if (days_->present & bit) {
    fill(values.day, earlier.emplace());
  }
  days_->present |= bit;
  Slot& kept = days_->slots[at];
  const long step = static_cast<long>(line) - static_cast<long>(days_->before);
  if (!places_ && (values.file != days_->file || step < 1 || step > LONGEST_STEP)) keep_places();
  if (places_) {
    (*places_)[at] = {static_cast<std::uint32_t>(values.file), line};
  } else {
    kept.step = static_cast<std::uint8_t>(step);
  }
  for_each_count([&](std::size_t i, std::optional<int> DayValues::*count) {
    const std::optional<int>& value = values.*count;
    kept.counts[i] = value ? static_cast<std::int16_t>(*value) : NOT_GIVEN;
  });
  kept.seeing.fill(' ');
  std::copy(values.seeing.begin(), values.seeing.end(), kept.seeing.begin());
  return earlier;
}

std::string month_code(const MonthKey& key) {
  std::string code;
  append_month_code(code, key);
  return code;
}

void append_month_code(std::string& out, const MonthKey& key) {
  if (key.year >= 0 && key.year <= 9999 && key.month >= 1 && key.month <= 12) {
    const char code[] = {static_cast<char>('0' + key.year / 1000),
                         static_cast<char>('0' + key.year / 100 % 10),
                         static_cast<char>('0' + key.year / 10 % 10),
                         static_cast<char>('0' + key.year % 10),
                         '-',
                         static_cast<char>('0' + key.month / 10),
                         static_cast<char>('0' + key.month % 10)};
    out.append(code, sizeof code);
    return;
  }
  char text[32];
  // Two ints of at most 11 characters and the dash come to 23, so the text is not cut and the
  // returned length is what stands in `text`.
  out.append(text, static_cast<std::size_t>(
                       std::snprintf(text, sizeof text, "%04d-%02d", key.year, key.month)));
}

std::string month_title(const MonthKey& key) {
  return std::string(MONTH_NAMES.at(key.month - 1)) + " " + std::to_string(key.year);
}

std::string pc_text(const std::string& bytes, bool utf8) {
  if (utf8) return cp437_to_utf8(bytes);
  std::string text;
  for (const char c : bytes) text += cp437_ascii_fallback(static_cast<unsigned char>(c));
  return text;
}

const std::string& Observer::none() {
  // id() and name() return references, so the empty text has to outlive the call.
  static const std::string empty;
  return empty;
}

std::string observer_text(const ObservedMonth& month, bool utf8) {
  const std::string name = pc_text(month.observer.name(), utf8);
  const std::string id = pc_text(month.observer.id(), utf8);
  if (id.empty()) return name;
  if (name.empty()) return id;
  return id + ", " + name;
}

std::string short_observer_text(const ObservedMonth& month, bool utf8) {
  const Observer& observer = month.observer;
  return pc_text(observer.id().empty() ? observer.name() : observer.id(), utf8);
}

}  // namespace spotentry::analysis
