/*
 * Turns the network's daily and monthly figures into text, one line per day or month in the order
 * they are held. The two total files have fixed columns and use -1 for a missing value; the CSV
 * leaves the field empty instead. Each function returns the whole file as a string and writes
 * nothing to disk.
 */
#include "outputs/network_files.h"

#include <cstdio>

#include "format/day_number.h"

namespace spotentry::analysis {

namespace {

constexpr double MISSING = -1;

// A whole number as the world centre rounds it: half away from zero.
long rounded(double value) {
  // The cast cuts towards zero, so the half goes in first: 2.5 becomes 3.0 and gives 3, -2.5
  // becomes -3.0 and gives -3.
  return static_cast<long>(value < 0 ? value - 0.5 : value + 0.5);
}

std::string csv_number(const std::optional<double>& value) {
  if (!value) return "";
  char text[64];
  std::snprintf(text, sizeof text, "%.3f", *value);
  return text;
}

}  // namespace

std::string daily_total_file(const NetworkFigures& figures) {
  std::string text;
  char line[128];
  for (const NetworkDay& day : figures.days) {
    const CivilDate date = civil_date(day.date);
    // Of the two spaces that end the line, the first separates and the second is the blank marker
    // in column 37, so neither may be trimmed.
    std::snprintf(line, sizeof line, "%4d %02d %02d %8.3f  %3ld %5.1f  %3d  \n", date.year,
                  date.month, date.day, decimal_year_of_day(day.date),
                  day.number ? rounded(*day.number) : -1L, day.sd.value_or(MISSING), day.observers);
    text += line;
  }
  return text;
}

std::string monthly_total_file(const NetworkFigures& figures) {
  std::string text;
  char line[128];
  for (const NetworkMonth& month : figures.months) {
    std::snprintf(line, sizeof line, "%4d %02d %8.3f  %5.1f %5.1f  %4d  \n", month.month.year,
                  month.month.month, decimal_year_of_month(month.month),
                  month.number.value_or(MISSING), month.sd.value_or(MISSING), month.observations);
    text += line;
  }
  return text;
}

std::string daily_csv(const NetworkFigures& figures) {
  std::string text = "date,number,sd,se,observers,north,south,reference\r\n";
  for (const NetworkDay& day : figures.days) {
    text += date_code(day.date) + "," + csv_number(day.number) + "," + csv_number(day.sd) + "," +
            csv_number(day.se) + "," + std::to_string(day.observers) + "," + csv_number(day.north) +
            "," + csv_number(day.south) + "," + csv_number(day.reference) + "\r\n";
  }
  return text;
}

}  // namespace spotentry::analysis
