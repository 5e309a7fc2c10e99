// A day record with the counts a test sets, every other count "not given".
#pragma once

#include <cstdint>

#include "format/day_record.h"

namespace spotentry::testing {

inline DayRecord day_counts(std::int16_t g, std::int16_t s = -1, std::int16_t w = -1,
                            std::int16_t ng = -1, std::int16_t sg = -1, std::int16_t ns = -1,
                            std::int16_t ss = -1) {
  DayRecord r;
  r.g = g;
  r.s = s;
  r.w = w;
  r.ng = ng;
  r.sg = sg;
  r.ns = ns;
  r.ss = ss;
  return r;
}

}  // namespace spotentry::testing
