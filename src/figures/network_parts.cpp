/*
 * Splits an index range into neighbouring runs, works the first on the calling thread and the
 * others on threads of their own, and returns once all have ended.
 */
#include "figures/network_parts.h"

#include <algorithm>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

namespace spotentry::analysis {

namespace {

// Below this many observer-days one thread does the rounds in a few milliseconds.
constexpr std::size_t PARTED_FROM = 50000;
constexpr std::size_t MOST_PARTS = 8;

}  // namespace

std::size_t machine_parts() {
  // A core count of 0, meaning unknown, becomes 1.
  return std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, MOST_PARTS);
}

std::size_t network_parts(std::size_t observer_days, int wanted) {
  // A positive count overrides both the size test and the cap of 8.
  if (wanted > 0) return static_cast<std::size_t>(wanted);
  if (observer_days < PARTED_FROM) return 1;
  return machine_parts();
}

void in_parts(std::size_t count, std::size_t parts,
              const std::function<void(std::size_t, std::size_t, std::size_t)>& work) {
  parts = std::clamp<std::size_t>(parts, 1, std::max<std::size_t>(count, 1));
  if (parts == 1) {
    work(0, count, 0);
    return;
  }
  std::vector<std::exception_ptr> failures(parts);
  const auto run = [&](std::size_t part) {
    try {
      // 10 indices in 3 parts give 0-3, 3-6 and 6-10, ends excluded.
      work(count * part / parts, count * (part + 1) / parts, part);
    } catch (...) {
      // An exception leaving a thread would end the program; each part writes only its own slot,
      // so no lock is needed.
      failures[part] = std::current_exception();
    }
  };
  std::vector<std::thread> threads;
  threads.reserve(parts - 1);
  for (std::size_t part = 1; part < parts; ++part) {
    try {
      threads.emplace_back(run, part);
    } catch (const std::system_error&) {  // no thread to be had: the part is done here
      run(part);
    }
  }
  run(0);
  for (std::thread& thread : threads) thread.join();
  // The lowest part number wins, not the earliest failure.
  for (const std::exception_ptr& failure : failures) {
    if (failure) std::rethrow_exception(failure);
  }
}

}  // namespace spotentry::analysis
