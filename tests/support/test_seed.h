// The seed of a test's random choices: SPOTENTRY_TEST_SEED when it is set, so that a failure
// can be run again as it was; a fresh one otherwise. Tests print it on failure.
#pragma once

#include <cstdlib>
#include <random>
#include <string>

namespace spotentry::testing {

inline unsigned random_seed() {
  const char* given = std::getenv("SPOTENTRY_TEST_SEED");
  if (given && *given) return static_cast<unsigned>(std::stoul(given));
  return std::random_device{}();
}

}  // namespace spotentry::testing
