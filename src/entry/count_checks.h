// The consistency warnings of a day's counts, by the rules of format/rules.h. They only warn;
// no count is changed and nothing is refused. A negative count is "not given" and silences its
// check.
#pragma once

#include <cstdint>

#include "console/console.h"

namespace spotentry {

// Each shows its message on the status line (bell and pause) when its test fails.
void check_group_count(Console& console, std::int16_t g, std::int16_t ng, std::int16_t sg);
void check_spot_count(Console& console, std::int16_t s, std::int16_t ns, std::int16_t ss);
void check_wolf_number(Console& console, std::int16_t w, std::int16_t g, std::int16_t s);

}  // namespace spotentry
