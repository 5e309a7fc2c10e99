#include "entry/count_checks.h"

#include "console/prompts.h"

namespace spotentry {

namespace {

bool all_given(int a, int b, int c) {
  return a >= 0 && b >= 0 && c >= 0;
}

}  // namespace

bool groups_disagree(std::int16_t g, std::int16_t ng, std::int16_t sg) {
  return all_given(g, ng, sg) && int{g} != int{ng} + int{sg};
}

bool spots_disagree(std::int16_t s, std::int16_t ns, std::int16_t ss) {
  return all_given(s, ns, ss) && int{s} != int{ns} + int{ss};
}

bool wolf_number_disagrees(std::int16_t w, std::int16_t g, std::int16_t s) {
  return all_given(w, g, s) && int{w} != 10 * int{g} + int{s};
}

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
