/*
 * Runs a ring of result slots between worker threads and the caller. Workers draw piece numbers
 * from next_work, run work() unlocked and set the slot's `done` flag; the caller waits for each
 * piece in turn, runs take() and moves next_take on, which frees the slot. The counters, flags and
 * `failure` are shared under `lock`. If no thread can be started, the caller does the work itself.
 */
#include "reading/pieces_in_order.h"

#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace spotentry::analysis {

std::size_t slots(std::size_t threads) {
  return 2 * threads;
}

namespace {

void one_by_one(std::size_t count, const std::function<void(std::size_t, std::size_t)>& work,
                const std::function<bool(std::size_t, std::size_t)>& take) {
  for (std::size_t piece = 0; piece < count; ++piece) {
    work(piece, 0);
    if (!take(piece, 0)) return;
  }
}

}  // namespace

void pieces_in_order(std::size_t count, std::size_t threads,
                     const std::function<void(std::size_t, std::size_t)>& work,
                     const std::function<bool(std::size_t, std::size_t)>& take) {
  if (threads <= 1 || count <= 1) return one_by_one(count, work, take);
  const std::size_t kept = slots(threads);
  std::mutex lock;
  // The threads wait for room to start a piece, the caller for the piece it takes next: each is
  // woken only for its own kind of change.
  std::condition_variable room;
  std::condition_variable next_done;
  std::size_t next_work = 0;  // the next piece to hand out
  std::size_t next_take = 0;  // the next piece to take
  std::vector<char> done(kept, 0);
  bool stop = false;
  std::exception_ptr failure;

  const auto worker = [&] {
    std::unique_lock held(lock);
    for (;;) {
      // With 4 threads there are 8 slots: while piece 3 is untaken, pieces up to 10 may start, but
      // piece 11 would write over slot 3.
      room.wait(held, [&] { return stop || next_work == count || next_work < next_take + kept; });
      if (stop || next_work == count) return;
      const std::size_t piece = next_work++;
      held.unlock();
      try {
        work(piece, piece % kept);
      } catch (...) {
        held.lock();
        if (!failure) failure = std::current_exception();
        stop = true;
        room.notify_all();
        next_done.notify_one();
        return;
      }
      held.lock();
      done[piece % kept] = 1;
      // A later piece needs no signal: the caller finds its flag set on getting there.
      if (piece == next_take) next_done.notify_one();
    }
  };
  std::vector<std::thread> running;
  running.reserve(threads);
  for (std::size_t i = 0; i < threads; ++i) {
    try {
      running.emplace_back(worker);
    } catch (const std::system_error&) {  // no more threads to be had: the others do the work
      break;
    }
  }
  if (running.empty()) return one_by_one(count, work, take);

  try {
    for (std::size_t piece = 0; piece < count; ++piece) {
      const std::size_t slot = piece % kept;
      {
        std::unique_lock held(lock);
        next_done.wait(held, [&] { return stop || done[slot]; });
        if (stop) break;
      }
      // Runs unlocked so that the workers go on; the slot stays this piece's until next_take
      // moves.
      const bool go_on = take(piece, slot);
      std::lock_guard held(lock);
      done[slot] = 0;
      ++next_take;
      if (!go_on) break;
      room.notify_one();
    }
  } catch (...) {
    std::lock_guard held(lock);
    if (!failure) failure = std::current_exception();
  }
  {
    std::lock_guard held(lock);
    stop = true;
    // Also wakes workers still waiting for room after the last piece was handed out.
    room.notify_all();
  }
  // The threads use this call's locals by reference, so they must end before it returns or throws.
  for (std::thread& thread : running) thread.join();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace spotentry::analysis
