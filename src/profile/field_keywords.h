// The keywords that name the data fields of a day in the profile file and in the questionnaire.
#pragma once

#include <optional>
#include <string_view>

#include "format/observer_profile.h"

namespace spotentry {

// The field named by an upper-cased keyword: DAY, SEE, UT, G, S, W or R, NG, SG, NS, SS,
// OTHER or DUM. Anything else, a keyword with a blank around it included, names no field.
std::optional<FieldCode> field_for_keyword(std::string_view upper_cased);

// The line the profile file holds for a field: its keyword, or nothing for OTHER (the
// placeholder column is never kept) and for any value outside DAY..SS.
std::string_view keyword_line(FieldCode code);

}  // namespace spotentry
