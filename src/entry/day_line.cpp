#include "entry/day_line.h"

#include <cstdint>

#include "common/text.h"

namespace spotentry {

namespace {

const std::string DASH_PIECE = "    - ";

std::string count_piece(std::int16_t count, std::string_view number_template) {
  return count < 0 ? DASH_PIECE : format_number(count, number_template);
}

}  // namespace

std::string format_day_line(const DayRecord& record, std::string_view observer_id) {
  std::string line;
  line.reserve(96 + record.remark.size());
  line += format_number(record.day, "  ##  ");
  line += " ";
  line += record.seeing;
  line += "  ";
  line += record.ut;
  line += " ";
  line += count_piece(record.g, "  ### ");
  line += count_piece(record.s, " #### ");
  // The Wolf number is always written as a number: one not given shows as -1.
  line += format_number(record.w, "##### ");
  line += count_piece(record.ng, " #### ");
  line += count_piece(record.sg, " #### ");
  line += count_piece(record.ns, " #### ");
  line += count_piece(record.ss, " #### ");
  line += "| ";
  line += observer_id;
  line += " |";
  line += " ";
  line += record.remark;
  line += LINE_END;
  return line;
}

void write_day_line(ProgramState& state, const DayRecord& record) {
  // One write, so a failure never leaves half a line behind the earlier days.
  state.report_file.write_and_sync(format_day_line(record, state.profile.observer_id));
}

}  // namespace spotentry
