#include "reading/report_problems.h"

#include <string_view>

#include "common/cp437.h"
#include "common/text.h"
#include "format/rules.h"
#include "reading/observed_month.h"

namespace spotentry::analysis {

namespace {

std::string str(long value) {
  return std::to_string(value);
}

bool typable(std::string_view seeing) {
  for (const char c : seeing) {
    if (!is_printable(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

// A count not given is below zero to the rules, as it is to the entry screen.
long count(const std::optional<int>& given) {
  return given.value_or(-1);
}

// What the count checks say of a day: the checks the program makes as the counts are typed
// (a count not given silences the checks it takes part in), and counts no sky shows, of the
// whole disc and of each hemisphere.
struct CountChecks {
  bool groups_disagree, spots_disagree, wolf_number_disagrees;
  ImpossibleCounts disc, north, south;

  bool any() const {
    return groups_disagree || spots_disagree || wolf_number_disagrees ||
           disc != ImpossibleCounts::NONE || north != ImpossibleCounts::NONE ||
           south != ImpossibleCounts::NONE;
  }
};

CountChecks count_checks(const DayLine& day) {
  return {groups_disagree(count(day.g), count(day.ng), count(day.sg)),
          spots_disagree(count(day.s), count(day.ns), count(day.ss)),
          wolf_number_disagrees(count(day.w), count(day.g), count(day.s)),
          impossible_counts(count(day.g), count(day.s)),
          impossible_counts(count(day.ng), count(day.ns)),
          impossible_counts(count(day.sg), count(day.ss))};
}

// Counts no sky shows, of the whole disc (`where` empty) or of one hemisphere.
void tell_impossible(const DayLine& day, ImpossibleCounts impossible,
                     const std::optional<int>& groups, const std::optional<int>& spots,
                     std::string_view where, std::string_view g_name, std::string_view s_name,
                     std::vector<Problem>& found) {
  if (impossible == ImpossibleCounts::NONE) return;
  const std::string g = std::string(g_name) + " is " + str(count(groups));
  const std::string s = std::string(s_name) + " is " + str(count(spots));
  switch (impossible) {
    case ImpossibleCounts::NONE:
      return;
    case ImpossibleCounts::SPOTS_WITHOUT_GROUPS:
      found.push_back(
          {day.line, false, "spots without groups" + std::string(where) + ": " + g + " but " + s});
      return;
    case ImpossibleCounts::GROUPS_WITHOUT_SPOTS:
      found.push_back(
          {day.line, false, "groups without spots" + std::string(where) + ": " + g + " but " + s});
      return;
    case ImpossibleCounts::FEWER_SPOTS_THAN_GROUPS:
      found.push_back({day.line, false,
                       "fewer spots than groups" + std::string(where) + ": " + s + " but " + g});
      return;
  }
}

// The problems the count checks found, in words. The tellers are kept apart from the checks,
// which every day passes through, so that message text is built only for a day with a problem.
void tell_count_problems(const DayLine& day, const CountChecks& checks,
                         std::vector<Problem>& found) {
  if (checks.groups_disagree) {
    found.push_back({day.line, false,
                     "group count error: g is " + str(*day.g) + " but ng + sg is " + str(*day.ng) +
                         " + " + str(*day.sg) + " = " + str(long{*day.ng} + *day.sg)});
  }
  if (checks.spots_disagree) {
    found.push_back({day.line, false,
                     "spot count error: s is " + str(*day.s) + " but ns + ss is " + str(*day.ns) +
                         " + " + str(*day.ss) + " = " + str(long{*day.ns} + *day.ss)});
  }
  if (checks.wolf_number_disagrees) {
    found.push_back({day.line, false,
                     "Wolf number error: W is " + str(*day.w) + " but 10g + s is 10 x " +
                         str(*day.g) + " + " + str(*day.s) + " = " + str(10L * *day.g + *day.s)});
  }
  tell_impossible(day, checks.disc, day.g, day.s, "", "g", "s", found);
  tell_impossible(day, checks.north, day.ng, day.ns, " in the north", "ng", "ns", found);
  tell_impossible(day, checks.south, day.sg, day.ss, " in the south", "sg", "ss", found);
}

// The problems of a day's own pieces, in words, for a day that has one.
[[gnu::noinline]] void tell_day_problems(const DayLine& day, bool time_wrong, bool seeing_wrong,
                                         const CountChecks& counts, std::vector<Problem>& found) {
  if (day.observer_cut) found.push_back({day.line, true, std::string(OBSERVER_CUT_NOTE)});
  if (time_wrong) {
    found.push_back(
        {day.line, false, "universal time " + std::string(*day.ut) + " is not a time of day"});
  }
  if (seeing_wrong) {
    found.push_back({day.line, false,
                     "seeing '" + visible_pc_text(day.seeing) +
                         "' holds a character the seeing field cannot take"});
  }
  if (counts.any()) tell_count_problems(day, counts, found);
}

[[gnu::noinline]] void tell_not_a_day(const DayLine& day,
                                      const std::optional<spotentry::MonthKey>& month,
                                      std::vector<Problem>& found) {
  const std::string month_name = month ? visible_pc_text(trim(day.header->month_text)) + " (" +
                                             str(days_in_month(*month)) + " days)"
                                       : "a month";
  found.push_back({day.line, false, "day " + str(day.day) + " is not a day of " + month_name});
}

[[gnu::noinline]] void tell_keyed_twice(const DayLine& day, long earlier_line, bool same_line,
                                        std::vector<Problem>& found) {
  found.push_back({day.line, false,
                   "day " + str(day.day) + " keyed twice: " +
                       (same_line ? "the same line as line " : "differs from line ") +
                       str(earlier_line)});
}

[[gnu::noinline]] void tell_out_of_order(const DayLine& day, int last_day, long last_day_line,
                                         std::vector<Problem>& found) {
  found.push_back({day.line, true,
                   "day " + str(day.day) + " comes after day " + str(last_day) + " (line " +
                       str(last_day_line) + ")"});
}

}  // namespace

void ProblemFinder::look_at(const ReportItem& item, std::vector<Problem>& found) {
  if (const auto* day = std::get_if<DayLine>(&item)) {
    look_at_day(*day, found);
  } else if (const auto* header = std::get_if<ReportHeader>(&item)) {
    look_at_header(*header, found);
  } else {
    const auto& line = std::get<UnreadableLine>(item);
    // The reason may quote what was typed in a piece: the line's own bytes, shown as they are.
    found.push_back({line.line, false, "unreadable line: " + visible_pc_text(line.reason)});
  }
}

void ProblemFinder::look_at_header(const ReportHeader& header, std::vector<Problem>& found) {
  if (!header.complete) {
    found.push_back({header.line, false, "the header block breaks off before its column headings"});
  } else if (header.month_line == 0) {
    found.push_back({header.line, false, "the header block has no 'For the month of:' line"});
  }
  if (header.month_line != 0 && !header.month) {
    found.push_back({header.month_line, false,
                     "'For the month of:' names no month and year: '" +
                         visible_pc_text(trim(header.month_text)) + "'"});
  }
}

void ProblemFinder::look_at_day(const DayLine& day, std::vector<Problem>& found) {
  if (!day.header && !told_no_header_) {
    found.push_back({day.line, false, "day line before any header: its month is not known"});
    told_no_header_ = true;
  }
  // Worked out again only where a header block begins: the days between share it.
  if ((day.header ? day.header->line : -1) != header_line_) start_header(day.header);
  look_at_day_number(day, found);
  // A good day, the common one, goes through these checks without building any text.
  const bool time_wrong = day.ut && !is_time_of_day(*day.ut);
  const bool seeing_wrong = !typable(day.seeing);
  const CountChecks counts = count_checks(day);
  if (day.observer_cut || time_wrong || seeing_wrong || counts.any()) {
    tell_day_problems(day, time_wrong, seeing_wrong, counts, found);
  }
}

void ProblemFinder::start_header(const ReportHeader* header) {
  header_line_ = header ? header->line : -1;
  const bool month_known = header && header->month && header->year;
  month_ = month_known ? std::optional(spotentry::MonthKey{*header->year, *header->month})
                       : std::nullopt;
  last_day_of_month_ = month_ ? days_in_month(*month_) : LONGEST_MONTH;
  const MonthDaysKey key = month_known ? MonthDaysKey{0, *header->year, *header->month}
                                       : MonthDaysKey{header_line_, 0, 0};
  if (!first_days_of_) first_days_of_ = key;
  if (days_of_ != key) {
    days_of_ = key;
    // Emptied in place: the texts keep their room, so no line costs an allocation.
    for (SeenDay& seen : days_) seen.line = 0;
    seen_texts_.clear();
    last_day_ = 0;
  }
}

void ProblemFinder::look_at_day_number(const DayLine& day, std::vector<Problem>& found) {
  if (day.day < 1 || day.day > last_day_of_month_) {
    tell_not_a_day(day, month_, found);
    return;
  }
  SeenDay& seen = days_[static_cast<std::size_t>(day.day)];
  if (seen.line != 0) {
    tell_keyed_twice(day, seen.line, seen_text(seen) == day.text, found);
    return;
  }
  if (day.day < last_day_) tell_out_of_order(day, last_day_, last_day_line_, found);
  seen.line = day.line;
  seen.text_at = seen_texts_.size();
  seen.text_size = day.text.size();
  seen_texts_.append(day.text);
  last_day_ = day.day;
  last_day_line_ = day.line;
}

}  // namespace spotentry::analysis
