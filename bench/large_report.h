// Large report files for the benchmarks, written as the program writes them: a header block per
// month, then every day of the month, the counts agreeing and passing every check, a remark on
// every third day.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "flow/program_state.h"
#include "format/day_line.h"
#include "reading/observed_month.h"
#include "report/report_header.h"

namespace spotentry::bench {

struct ReportSize {
  long bytes = 0;
  long days = 0;
  long months = 0;
};

// Writes months until the file holds at least `bytes` bytes. With `distinct_months` 0 no month
// comes twice (years 1001 to 9999, then the same years for the next observer identifier), so no
// day is keyed twice; otherwise the file goes round that many months again and again.
inline ReportSize write_large_report(std::FILE* file, long bytes, long distinct_months = 0) {
  constexpr long FIRST_YEAR = 1001;
  constexpr long YEARS = 9999 - FIRST_YEAR + 1;
  ProgramState state;
  state.profile.observer_name = "Jane Observer";
  state.profile.address1 = "12 Hill Road";
  state.profile.address3 = "Townsville";
  state.profile.email = "jane@example.org";
  state.profile.NINFO = 1;
  state.profile.info_lines[0] = "Refractor 80 mm, projection";
  // The day lines do not depend on the month: made once.
  std::string day_lines[32];
  for (int day = 1; day <= 31; ++day) {
    DayRecord record;
    record.day = static_cast<std::int16_t>(day);
    record.seeing = "G    ";
    record.ut = "0930";
    // Every hemisphere has a group and at least as many spots as groups, as check asks.
    record.ng = static_cast<std::int16_t>(1 + day % 7);
    record.sg = static_cast<std::int16_t>(1 + day % 5);
    record.ns = static_cast<std::int16_t>(record.ng + day * 3 % 40);
    record.ss = static_cast<std::int16_t>(record.sg + day * 7 % 30);
    record.g = static_cast<std::int16_t>(record.ng + record.sg);
    record.s = static_cast<std::int16_t>(record.ns + record.ss);
    record.w = static_cast<std::int16_t>(10 * record.g + record.s);
    record.remark = day % 3 == 0 ? " faculae near the eastern limb" : "";
    day_lines[day] = format_day_line(record, "ABCD");
  }
  ReportSize size;
  std::string block;
  for (long m = 0; size.bytes < bytes; ++m) {
    const long index = distinct_months > 0 ? m % distinct_months : m;
    const int year = static_cast<int>(FIRST_YEAR + index / 12 % YEARS);
    const int month = static_cast<int>(1 + index % 12);
    const long observer = index / (12 * YEARS);
    state.profile.observer_id = {static_cast<char>('A' + observer / 26 % 26),
                                 static_cast<char>('A' + observer % 26), 'C', 'D'};
    state.month_year_text = analysis::month_title({year, month});
    block = report_header_text(state.profile, state.month_year_text, {year, month, 1, 21, 5, 9, 0});
    const int days = days_in_month({year, month});
    for (int day = 1; day <= days; ++day) block += day_lines[day];
    std::fwrite(block.data(), 1, block.size(), file);
    size.bytes += static_cast<long>(block.size());
    size.days += days;
    ++size.months;
  }
  return size;
}

}  // namespace spotentry::bench
