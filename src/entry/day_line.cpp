#include "entry/day_line.h"

namespace spotentry {

void write_day_line(ProgramState& state, const DayRecord& record) {
  // One write, so a failure never leaves half a line behind the earlier days.
  state.report_file.write_and_sync(format_day_line(record, state.profile.observer_id));
}

}  // namespace spotentry
