// Finds a month among the months collected by its key and observer. The months' positions are
// kept in one block, 16 to 32 bytes a month: a set of nodes would take about 40 bytes, and the
// small holes its nodes leave once freed are no use to the large blocks that come after them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string_view>
#include <vector>

#include "figures/collected_month.h"

namespace spotentry::analysis {

class MonthIndex {
 public:
  // `months` are those the positions point into; they must outlive the index.
  explicit MonthIndex(const std::deque<CollectedMonth>& months) : months_(&months) {}

  // The position of the month of `key` and `observer` (see Observer::key), if it is there.
  std::optional<std::size_t> find(const MonthKey& key, std::string_view observer) const;
  // Adds the month at `position`, which find() does not know yet; the index holds the months at
  // 0 to position - 1 already.
  void add(std::size_t position);

 private:
  static constexpr std::uint32_t EMPTY = UINT32_MAX;
  // The month's number beside its position: most slots a search passes hold another month, and
  // the number tells so without a look at the month itself, which is seldom in the cache.
  struct Slot {
    std::uint32_t position = EMPTY;
    std::int32_t month_number = 0;
  };
  std::size_t home(std::int32_t month_number, std::string_view observer) const;
  std::size_t slot_of(const MonthKey& key, std::string_view observer) const;
  void put(std::size_t position);

  const std::deque<CollectedMonth>* months_;
  std::vector<Slot> slots_;  // by hash, never half full

  std::size_t size_ = 0;
};

}  // namespace spotentry::analysis
