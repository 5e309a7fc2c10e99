// The warnings of a day's counts, by the rules of format/rules.h: groups = northern + southern
// groups, spots = northern + southern spots, Wolf number = 10 x groups + spots, and no counts
// that no sky shows (spots without groups, groups without spots, fewer spots than groups), of
// the whole disc and of each hemisphere. They only warn; no count is changed and nothing is
// refused. A negative count is "not given" and silences the checks it takes part in.
#pragma once

#include "console/console.h"
#include "format/day_record.h"
#include "format/observer_profile.h"

namespace spotentry {

// Runs, on the record's current values, the checks that the count of `code` takes part in:
// each that fails shows its message on the status line (bell and pause). A count warning left
// on the status line whose counts now agree is cleared.
void check_counts_of(Console& console, const DayRecord& record, FieldCode code);

}  // namespace spotentry
