#include "figures/month_index.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace spotentry::analysis {

std::size_t MonthIndex::home(const MonthKey& key, std::string_view observer) const {
  const auto number = static_cast<std::size_t>(key.year) * 12 + static_cast<std::size_t>(key.month);
  return (std::hash<std::string_view>{}(observer) ^ (number * 0x9E3779B97F4A7C15U)) &
         (slots_.size() - 1);
}

std::size_t MonthIndex::slot_of(const MonthKey& key, std::string_view observer) const {
  // Linear probing from the hash: the slot that holds this month, or the empty one it would take.
  const std::size_t mask = slots_.size() - 1;
  std::size_t slot = home(key, observer);
  while (slots_[slot] != EMPTY) {
    const ObservedMonth& month = (*months_)[slots_[slot]].month;
    if (month.key == key && observer_key(month) == observer) break;
    slot = (slot + 1) & mask;
  }
  return slot;
}

void MonthIndex::put(std::size_t position) {
  // A month the index does not hold: the first empty slot from its hash on is its own.
  const ObservedMonth& month = (*months_)[position].month;
  const std::size_t mask = slots_.size() - 1;
  std::size_t slot = home(month.key, observer_key(month));
  while (slots_[slot] != EMPTY) slot = (slot + 1) & mask;
  slots_[slot] = static_cast<std::uint32_t>(position);
}

std::optional<std::size_t> MonthIndex::find(const MonthKey& key, std::string_view observer) const {
  if (slots_.empty()) return std::nullopt;
  const std::uint32_t position = slots_[slot_of(key, observer)];
  if (position == EMPTY) return std::nullopt;
  return position;
}

void MonthIndex::add(std::size_t position) {
  if (position >= EMPTY) throw std::length_error("more months than the index can hold");
  if (2 * (size_ + 1) > slots_.size()) {
    // Twice the room, the months put back in their order: each is read once, one after another.
    slots_.assign(std::max<std::size_t>(16, 2 * slots_.size()), EMPTY);
    for (std::size_t kept = 0; kept < size_; ++kept) put(kept);
  }
  put(position);
  ++size_;
}

}  // namespace spotentry::analysis
