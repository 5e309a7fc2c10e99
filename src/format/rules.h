// The rules a day must keep, the same for the entry screen and for `check`: the count checks
// (groups = northern + southern groups, spots = northern + southern spots, Wolf number =
// 10 x groups + spots) and the counts no sky shows, the time of day, the day of the month, and
// the characters a field can take.
#pragma once

#include <optional>
#include <string_view>

#include "format/calendar.h"

namespace spotentry {

// A count below zero is "not given" and silences each check it takes part in. In long, so that
// no sum wraps: the entry screen's counts are 16 bits, a hand-edited report's up to 9 digits.
// Defined here, as `check` asks them of every day of a report.
constexpr bool all_counts_given(long a, long b, long c) {
  return a >= 0 && b >= 0 && c >= 0;
}
constexpr bool groups_disagree(long g, long ng, long sg) {
  return all_counts_given(g, ng, sg) && g != ng + sg;
}
constexpr bool spots_disagree(long s, long ns, long ss) {
  return all_counts_given(s, ns, ss) && s != ns + ss;
}
constexpr bool wolf_number_disagrees(long w, long g, long s) {
  return all_counts_given(w, g, s) && w != 10 * g + s;
}

// The day's relative number R = 10g + s, or the typed W where g or s is not given (a W below 0
// is not given); nothing when neither is there. Defined here, as the figures ask it twice of
// every day.
constexpr std::optional<int> relative_number(std::optional<int> g, std::optional<int> s,
                                             std::optional<int> w) {
  if (g && s) return 10 * *g + *s;
  if (w && *w >= 0) return *w;
  return std::nullopt;
}

// Counts no sky shows, of the whole disc or of one hemisphere: spots without groups, groups
// without spots, fewer spots than groups. Silent when either count is not given.
enum class ImpossibleCounts {
  NONE,
  SPOTS_WITHOUT_GROUPS,     // no group, some spots
  GROUPS_WITHOUT_SPOTS,     // some groups, no spot
  FEWER_SPOTS_THAN_GROUPS,  // every group has a spot at least
};
constexpr ImpossibleCounts impossible_counts(long groups, long spots) {
  if (groups < 0 || spots < 0) return ImpossibleCounts::NONE;
  if (groups == 0)
    return spots > 0 ? ImpossibleCounts::SPOTS_WITHOUT_GROUPS : ImpossibleCounts::NONE;
  if (spots == 0) return ImpossibleCounts::GROUPS_WITHOUT_SPOTS;
  return spots < groups ? ImpossibleCounts::FEWER_SPOTS_THAN_GROUPS : ImpossibleCounts::NONE;
}

// Four digits HHMM from 0000 to 2359.
bool is_time_of_day(std::string_view four);

// From 1 to the month's last day.
bool is_day_of_month(int day, const MonthKey& month);

// An observer's I.D., without its padding blanks, names the observer: one or more letters and
// digits. A blank one names no observer in the reports; "/x" or "A B" would give a report an
// odd name.
bool names_an_observer(std::string_view id);

// The keys a field takes run from the blank through "z"; "{" and above only ring the bell.
inline constexpr unsigned char FIRST_PRINTABLE = ' ';
inline constexpr unsigned char LAST_PRINTABLE = 'z';
constexpr bool is_printable(unsigned char c) {
  return c >= FIRST_PRINTABLE && c <= LAST_PRINTABLE;
}

}  // namespace spotentry
