// The items of a report as one line of text each, so a test compares a whole file's reading
// with one table of expected lines.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "reading/report_reader.h"
#include "support/file_holding.h"

namespace spotentry::testing {

inline std::string count_text(const std::optional<int>& count) {
  return count ? std::to_string(*count) : "-";
}

// "H<line> <id>|<name>|<month text> <month>/<year> [month line <n>] complete|broken",
// "D<line> <day>|<seeing>|<ut>|g s w ng sg ns ss|<observer>|<remark> under H<line>",
// "U<line> <reason>".
inline std::string trace_item(const analysis::ReportItem& item) {
  if (const auto* h = std::get_if<analysis::ReportHeader>(&item)) {
    std::string t = "H" + std::to_string(h->line) + " " + h->observer_id + "|" + h->observer_name +
                    "|" + h->month_text + " " + count_text(h->month) + "/" + count_text(h->year);
    if (h->month_line != 0) t += " at " + std::to_string(h->month_line);
    return t + (h->complete ? " complete" : " broken");
  }
  if (const auto* d = std::get_if<analysis::DayLine>(&item)) {
    return "D" + std::to_string(d->line) + " " + std::to_string(d->day) + "|" +
           std::string(d->seeing) + "|" + std::string(d->ut.value_or("none")) + "|" +
           count_text(d->g) + " " + count_text(d->s) + " " + count_text(d->w) + " " +
           count_text(d->ng) + " " + count_text(d->sg) + " " + count_text(d->ns) + " " +
           count_text(d->ss) + "|" + std::string(d->observer) + "|" + std::string(d->remark) +
           (d->header ? " under H" + std::to_string(d->header->line) : " before any header");
  }
  const auto& u = std::get<analysis::UnreadableLine>(item);
  return "U" + std::to_string(u.line) + " " + u.reason;
}

// Reads the bytes as a report, item by item.
inline std::vector<std::string> trace_report(const std::string& bytes) {
  const auto file = file_holding(bytes);
  if (!file) return {"no temporary file"};
  std::vector<std::string> trace;
  analysis::ReportReader reader(file.get());
  while (const auto item = reader.next()) trace.push_back(trace_item(*item));
  return trace;
}

}  // namespace spotentry::testing
