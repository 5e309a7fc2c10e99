// The values of the day being keyed in. One record serves every day of a run: the day loop
// resets it at the start of each day.
#pragma once

#include <cstdint>
#include <string>

namespace spotentry {

// A count below zero means "not given"; the day loop uses -1.
inline constexpr std::int16_t NOT_GIVEN = -1;

inline constexpr int SEEING_WIDTH = 5;
inline const std::string SEEING_NOT_GIVEN = " --- ";

struct DayRecord {
  std::int16_t day = 0;                   // 1 to 31 once the day field is accepted
  std::string seeing = SEEING_NOT_GIVEN;  // exactly 5 characters
  std::string ut;  // 4 digits; empty until the UT field is first done in the run
  std::int16_t g = NOT_GIVEN;
  std::int16_t s = NOT_GIVEN;
  std::int16_t w = NOT_GIVEN;
  std::int16_t ng = NOT_GIVEN;
  std::int16_t sg = NOT_GIVEN;
  std::int16_t ns = NOT_GIVEN;
  std::int16_t ss = NOT_GIVEN;
  std::string remark;  // empty, or a blank followed by the observer's text

  bool operator==(const DayRecord&) const = default;
};

// The values every day starts with. `day` and `ut` are kept: the day is always typed before it
// is used, and the time carries over to the next day until the UT field sets it again.
inline void set_start_of_day_values(DayRecord& record) {
  record.g = record.s = record.w = NOT_GIVEN;
  record.ng = record.sg = record.ns = record.ss = NOT_GIVEN;
  record.seeing = SEEING_NOT_GIVEN;
  record.remark.clear();
}

}  // namespace spotentry
