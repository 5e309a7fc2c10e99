#include "reading/observed_month.h"

#include <cstdio>

#include "format/month_names.h"

namespace spotentry::analysis {

std::string month_code(const MonthKey& key) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d", key.year, key.month);
  return text;
}

std::string month_title(const MonthKey& key) {
  return std::string(MONTH_NAMES.at(key.month - 1)) + " " + std::to_string(key.year);
}

}  // namespace spotentry::analysis
