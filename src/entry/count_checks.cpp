#include "entry/count_checks.h"

#include "console/prompts.h"
#include "format/rules.h"

namespace spotentry {

void check_group_count(Console& console, std::int16_t g, std::int16_t ng, std::int16_t sg) {
  if (groups_disagree(g, ng, sg)) show_status(console, "Group count error!");
}

void check_spot_count(Console& console, std::int16_t s, std::int16_t ns, std::int16_t ss) {
  if (spots_disagree(s, ns, ss)) show_status(console, "Spot count error!");
}

void check_wolf_number(Console& console, std::int16_t w, std::int16_t g, std::int16_t s) {
  if (wolf_number_disagrees(w, g, s)) show_status(console, "Wolf number error!");
}

}  // namespace spotentry
