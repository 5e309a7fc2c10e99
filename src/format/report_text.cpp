/*
 * Reads a month name and year back into a month key, giving nothing when either part does not
 * match exactly.
 */
#include "format/report_text.h"

#include <string>

#include "common/text.h"
#include "format/calendar.h"

namespace spotentry {

namespace {

constexpr std::size_t YEAR_DIGITS = 4;

}  // namespace

std::optional<MonthKey> read_month_text(std::string_view text) {
  const std::string month_year = trim_right(text);
  // Splitting at the last blank leaves a second blank on the name, so "MAY  2026" matches no
  // month.
  const std::size_t blank = month_year.rfind(' ');
  if (blank == std::string::npos) return std::nullopt;
  const std::string_view name = std::string_view(month_year).substr(0, blank);
  const std::string_view year = std::string_view(month_year).substr(blank + 1);
  // With four digits assured, std::stoi below cannot throw.
  if (year.size() != YEAR_DIGITS || year.find_first_not_of("0123456789") != std::string::npos) {
    return std::nullopt;
  }
  for (std::size_t i = 0; i < MONTH_NAMES.size(); ++i) {
    if (name == MONTH_NAMES[i])
      return MonthKey{std::stoi(std::string(year)), static_cast<int>(i) + 1};
  }
  return std::nullopt;
}

}  // namespace spotentry
