#include "format/rules.h"

#include <algorithm>

#include "common/text.h"

namespace spotentry {

namespace {

bool all_given(long a, long b, long c) {
  return a >= 0 && b >= 0 && c >= 0;
}

bool four_digits(std::string_view text) {
  return text.size() == 4 && std::all_of(text.begin(), text.end(), is_digit);
}

int two_digits(std::string_view text) {
  return (text[0] - '0') * 10 + (text[1] - '0');
}

}  // namespace

bool groups_disagree(long g, long ng, long sg) {
  return all_given(g, ng, sg) && g != ng + sg;
}

bool spots_disagree(long s, long ns, long ss) {
  return all_given(s, ns, ss) && s != ns + ss;
}

bool wolf_number_disagrees(long w, long g, long s) {
  return all_given(w, g, s) && w != 10 * g + s;
}

std::optional<int> relative_number(std::optional<int> g, std::optional<int> s,
                                   std::optional<int> w) {
  if (g && s) return 10 * *g + *s;
  if (w && *w >= 0) return *w;
  return std::nullopt;
}

ImpossibleCounts impossible_counts(long groups, long spots) {
  if (groups < 0 || spots < 0) return ImpossibleCounts::NONE;
  if (groups == 0)
    return spots > 0 ? ImpossibleCounts::SPOTS_WITHOUT_GROUPS : ImpossibleCounts::NONE;
  if (spots == 0) return ImpossibleCounts::GROUPS_WITHOUT_SPOTS;
  return spots < groups ? ImpossibleCounts::FEWER_SPOTS_THAN_GROUPS : ImpossibleCounts::NONE;
}

bool is_time_of_day(std::string_view four) {
  return four_digits(four) && two_digits(four.substr(0, 2)) <= 23 &&
         two_digits(four.substr(2, 2)) <= 59;
}

bool is_day_of_month(int day, const MonthKey& month) {
  return day >= 1 && day <= days_in_month(month);
}

bool is_day_of_any_month(int day) {
  return day >= 1 && day <= LONGEST_MONTH;
}

}  // namespace spotentry
