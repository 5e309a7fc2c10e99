#include "reading/observed_month.h"

#include <cstdio>

#include "common/cp437.h"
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

std::string pc_text(const std::string& bytes, bool utf8) {
  if (utf8) return cp437_to_utf8(bytes);
  std::string text;
  for (const char c : bytes) text += cp437_ascii_fallback(static_cast<unsigned char>(c));
  return text;
}

std::string observer_text(const ObservedMonth& month, bool utf8) {
  const std::string name = pc_text(month.observer_name, utf8);
  const std::string id = pc_text(month.observer_id, utf8);
  if (id.empty()) return name;
  if (name.empty()) return id;
  return id + ", " + name;
}

std::string short_observer_text(const ObservedMonth& month, bool utf8) {
  return pc_text(month.observer_id.empty() ? month.observer_name : month.observer_id, utf8);
}

}  // namespace spotentry::analysis
