// Work on the pieces of a file shared out among threads, its results taken in file order on the
// calling thread. The pieces are handed out in order and only a few more than there are threads
// wait to be taken at any time, so what the pieces found is never held for the whole file.
#pragma once

#include <cstddef>
#include <functional>

namespace spotentry::analysis {

// Calls work(piece, slot) for pieces 0 to count - 1 on `threads` threads, and take(piece, slot)
// for each on the calling thread in order, once its work is done. `slot` (below slots(threads))
// names where the piece's result is kept: a slot is used again only after its piece was taken.
// take() returns false to stop: no more pieces are started. An exception thrown by work() or
// take() is thrown again here once every thread has ended.
void pieces_in_order(std::size_t count, std::size_t threads,
                     const std::function<void(std::size_t piece, std::size_t slot)>& work,
                     const std::function<bool(std::size_t piece, std::size_t slot)>& take);

// How many results pieces_in_order() keeps at most with this many threads.
std::size_t slots(std::size_t threads);

}  // namespace spotentry::analysis
