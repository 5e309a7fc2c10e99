#include "figures/month_index.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace spotentry::analysis {

std::size_t MonthIndex::home(std::int32_t month_number, std::string_view observer) const {
  const auto mixed = static_cast<std::size_t>(static_cast<std::uint32_t>(month_number)) *
                     0x9E3779B97F4A7C15U;  // spreads the months over every bit
  return (std::hash<std::string_view>{}(observer) ^ mixed) & (slots_.size() - 1);
}

std::size_t MonthIndex::slot_of(const MonthKey& key, std::string_view observer) const {
  // Linear probing from the hash: the slot that holds this month, or the empty one it would take.
  const std::int32_t number = month_number(key);
  const std::size_t mask = slots_.size() - 1;
  std::size_t slot = home(number, observer);
  for (; slots_[slot].position != EMPTY; slot = (slot + 1) & mask) {
    if (slots_[slot].month_number != number) continue;
    if ((*months_)[slots_[slot].position].month.observer.key() == observer) break;
  }
  return slot;
}

void MonthIndex::put(std::size_t position) {
  // A month the index does not hold: the first empty slot from its hash on is its own.
  const ObservedMonth& month = (*months_)[position].month;
  const std::int32_t number = month_number(month.key);
  const std::size_t mask = slots_.size() - 1;
  std::size_t slot = home(number, month.observer.key());
  while (slots_[slot].position != EMPTY) slot = (slot + 1) & mask;
  slots_[slot] = {static_cast<std::uint32_t>(position), number};
}

std::optional<std::size_t> MonthIndex::find(const MonthKey& key, std::string_view observer) const {
  if (slots_.empty()) return std::nullopt;
  const std::uint32_t position = slots_[slot_of(key, observer)].position;
  if (position == EMPTY) return std::nullopt;
  return position;
}

void MonthIndex::add(std::size_t position) {
  if (position >= EMPTY) throw std::length_error("more months than the index can hold");
  if (2 * (size_ + 1) > slots_.size()) {
    // Twice the room, the months put back in their order: each is read once, one after another,
    // and the old slots can go first.
    const std::size_t room = std::max<std::size_t>(16, 2 * slots_.size());
    slots_ = {};
    slots_.resize(room);
    for (std::size_t kept = 0; kept < size_; ++kept) put(kept);
  }
  put(position);
  ++size_;
}

}  // namespace spotentry::analysis
