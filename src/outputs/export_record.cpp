#include "outputs/export_record.h"

#include <cstdio>

#include "common/cp437.h"
#include "common/text.h"
#include "reading/observed_month.h"

namespace spotentry::analysis {

namespace {

constexpr std::string_view SEEING_NOT_GIVEN = "---";

ExportValue text(std::string value) {
  return {std::move(value), std::nullopt};
}

ExportValue number(const std::optional<int>& value) {
  if (!value) return {};
  return {std::nullopt, *value};
}

ExportValue date_of(const DayLine& day) {
  const ReportHeader* header = day.header;
  if (!header || !header->month || !header->year) return {};
  if (day.day < 1 || day.day > days_in_month({*header->year, *header->month})) return {};
  char date[40];  // room for any int, though the checks above keep month and day small
  std::snprintf(date, sizeof date, "%04d-%02d-%02d", *header->year, *header->month, day.day);
  return text(date);
}

ExportValue time_of(const DayLine& day) {
  if (!day.ut) return {};
  return text(day.ut->substr(0, 2) + ":" + day.ut->substr(2));
}

ExportValue seeing_of(const DayLine& day) {
  const std::string seeing = trim(day.seeing);
  if (seeing.empty() || seeing == SEEING_NOT_GIVEN) return {};
  return text(cp437_to_utf8(seeing));
}

}  // namespace

ExportRecord export_record(const std::string& file_text, const DayLine& day) {
  return {
      text(file_text),
      ExportValue{std::nullopt, day.line},
      date_of(day),
      time_of(day),
      seeing_of(day),
      number(day.g),
      number(day.s),
      number(day.w),
      number(day.ng),
      number(day.sg),
      number(day.ns),
      number(day.ss),
      text(cp437_to_utf8(trim(day.observer))),
      text(cp437_to_utf8(day.remark)),
  };
}

}  // namespace spotentry::analysis
