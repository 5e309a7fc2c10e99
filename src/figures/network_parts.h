// Work over a range of indices shared out among threads, each part a run of neighbouring
// indices. The network's rounds are the same work over every observer or every date, each
// independent of the others, so a part's results do not depend on how the range is shared.
#pragma once

#include <cstddef>
#include <functional>

namespace spotentry::analysis {

// As many parts as the machine has cores, at most 8: for work large enough to share out.
std::size_t machine_parts();

// The parts to use for work over this many observer-days: 1 for a small network, where
// starting threads would cost more than it saves; else `wanted` (0: as many as the machine
// has cores, at most 8).
std::size_t network_parts(std::size_t observer_days, int wanted);

// Calls work(begin, end, part) for `parts` runs that together cover [0, count), part 0 on the
// calling thread. The first exception thrown in a part is thrown again here once all are done.
void in_parts(
    std::size_t count, std::size_t parts,
    const std::function<void(std::size_t begin, std::size_t end, std::size_t part)>& work);

}  // namespace spotentry::analysis
