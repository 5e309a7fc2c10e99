#include "entry/count_checks.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/text.h"
#include "console/entry_window.h"
#include "console/prompts.h"
#include "format/rules.h"

namespace spotentry {

namespace {

using enum FieldCode;

struct SumCheck {
  std::string_view message;
  std::array<FieldCode, 3> counts;  // the sum and its two parts
  bool (*fails)(const DayRecord&);
};

// In the order a field runs them, before the counts no sky shows.
const SumCheck SUM_CHECKS[] = {
    {"Wolf number error!",
     {W, G, S},
     [](const DayRecord& r) { return wolf_number_disagrees(r.w, r.g, r.s); }},
    {"Group count error!",
     {G, NG, SG},
     [](const DayRecord& r) { return groups_disagree(r.g, r.ng, r.sg); }},
    {"Spot count error!",
     {S, NS, SS},
     [](const DayRecord& r) { return spots_disagree(r.s, r.ns, r.ss); }},
};

// The whole disc and each hemisphere: its groups and spots.
struct Disc {
  std::string_view name;  // before the message; empty for the whole disc
  std::int16_t DayRecord::*groups;
  std::int16_t DayRecord::*spots;
  FieldCode group_code, spot_code;
};

const Disc DISCS[] = {
    {"", &DayRecord::g, &DayRecord::s, G, S},
    {"North: ", &DayRecord::ng, &DayRecord::ns, NG, NS},
    {"South: ", &DayRecord::sg, &DayRecord::ss, SG, SS},
};

// The message's text after the disc's name; on the whole disc its first letter is a capital.
std::string_view impossible_text(ImpossibleCounts kind) {
  switch (kind) {
    case ImpossibleCounts::NONE:
      break;
    case ImpossibleCounts::SPOTS_WITHOUT_GROUPS:
      return "spots without groups!";
    case ImpossibleCounts::GROUPS_WITHOUT_SPOTS:
      return "groups without spots!";
    case ImpossibleCounts::FEWER_SPOTS_THAN_GROUPS:
      return "fewer spots than groups!";
  }
  return "";
}

char first_letter(const Disc& disc, std::string_view text) {
  return disc.name.empty() ? static_cast<char>(text[0] - 'a' + 'A') : text[0];
}

std::string impossible_message(const Disc& disc, ImpossibleCounts kind) {
  const std::string_view text = impossible_text(kind);
  if (text.empty()) return "";
  return std::string(disc.name) + first_letter(disc, text) + std::string(text.substr(1));
}

// Whether `shown` is that message; compared in place, as every count field's move asks it of
// every message.
bool shows_impossible(std::string_view shown, const Disc& disc, ImpossibleCounts kind) {
  const std::string_view text = impossible_text(kind);
  if (shown.size() != disc.name.size() + text.size() || !shown.starts_with(disc.name)) {
    return false;
  }
  shown.remove_prefix(disc.name.size());
  return shown[0] == first_letter(disc, text) && shown.substr(1) == text.substr(1);
}

ImpossibleCounts impossible_on(const Disc& disc, const DayRecord& r) {
  return impossible_counts(r.*disc.groups, r.*disc.spots);
}

constexpr ImpossibleCounts IMPOSSIBLE_KINDS[] = {ImpossibleCounts::SPOTS_WITHOUT_GROUPS,
                                                 ImpossibleCounts::GROUPS_WITHOUT_SPOTS,
                                                 ImpossibleCounts::FEWER_SPOTS_THAN_GROUPS};

bool takes(const SumCheck& check, FieldCode code) {
  return std::find(check.counts.begin(), check.counts.end(), code) != check.counts.end();
}

// Whether the status line's message is a count warning whose counts now agree.
bool warning_gone(std::string_view shown, const DayRecord& record) {
  for (const SumCheck& check : SUM_CHECKS) {
    if (shown == check.message) return !check.fails(record);
  }
  for (const Disc& disc : DISCS) {
    for (const ImpossibleCounts kind : IMPOSSIBLE_KINDS) {
      if (shows_impossible(shown, disc, kind)) return impossible_on(disc, record) != kind;
    }
  }
  return false;
}

}  // namespace

void check_counts_of(Console& console, const DayRecord& record, FieldCode code) {
  for (const SumCheck& check : SUM_CHECKS) {
    if (takes(check, code) && check.fails(record)) show_status(console, check.message);
  }
  for (const Disc& disc : DISCS) {
    if (code != disc.group_code && code != disc.spot_code) continue;
    const ImpossibleCounts kind = impossible_on(disc, record);
    if (kind != ImpossibleCounts::NONE) show_status(console, impossible_message(disc, kind));
  }
  if (warning_gone(trim(console.screen.row_text(STATUS_ROW)), record)) show_status(console, " ");
}

}  // namespace spotentry
