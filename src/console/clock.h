// The clock the report banner reads: the date and the time of day to hundredths of a second.
#pragma once

#include <optional>
#include <string_view>

namespace spotentry {

struct ClockReading {
  int year = 2000;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int hundredths = 0;
  bool operator==(const ClockReading&) const = default;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual ClockReading now() = 0;
};

// The local time of the system.
class SystemClock : public Clock {
 public:
  ClockReading now() override;
};

// Always shows the same reading: for tests and for replays that must give the same report.
class FixedClock : public Clock {
 public:
  explicit FixedClock(ClockReading reading) : reading_(reading) {}
  ClockReading now() override { return reading_; }
  void set(ClockReading reading) { reading_ = reading; }

 private:
  ClockReading reading_;
};

// Reads "YYYY-MM-DD HH:MM:SS.hh" (the hundredths may be left out); nothing when malformed.
std::optional<ClockReading> parse_clock_reading(std::string_view text);

}  // namespace spotentry
