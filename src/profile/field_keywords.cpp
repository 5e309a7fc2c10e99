/*
 * Translates keywords to field codes and back through one table, searched from the top in both
 * directions.
 */
#include "profile/field_keywords.h"

#include <array>
#include <utility>

namespace spotentry {

namespace {

// Every spelling that is understood; the first spelling of a field is the one written.
constexpr std::array<std::pair<std::string_view, FieldCode>, 13> KEYWORDS{{
    {"DAY", FieldCode::DAY},
    {"SEE", FieldCode::SEE},
    {"UT", FieldCode::UT},
    {"G", FieldCode::G},
    {"S", FieldCode::S},
    {"W", FieldCode::W},
    {"R", FieldCode::W},
    {"NG", FieldCode::NG},
    {"SG", FieldCode::SG},
    {"NS", FieldCode::NS},
    {"SS", FieldCode::SS},
    {"OTHER", FieldCode::OTHER},
    {"DUM", FieldCode::OTHER},
}};

}  // namespace

std::optional<FieldCode> field_for_keyword(std::string_view upper_cased) {
  for (const auto& [keyword, code] : KEYWORDS) {
    if (keyword == upper_cased) return code;
  }
  return std::nullopt;
}

std::string_view keyword_line(FieldCode code) {
  // OTHER has rows in the table, so without this check the search would return its keyword and the
  // placeholder column would reach the profile.
  if (code == FieldCode::OTHER) return {};
  for (const auto& [keyword, known] : KEYWORDS) {
    // W stands above R in the table, so a field read as "R" is written back as "W".
    if (known == code) return keyword;
  }
  return {};
}

}  // namespace spotentry
