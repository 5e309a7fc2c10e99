#include "figures/month_collector.h"

#include <variant>

#include "common/cp437.h"
#include "common/text.h"
#include "reading/report_file.h"

namespace spotentry::analysis {

namespace {

DayValues values_of(const DayLine& line, std::size_t file) {
  return {line.day, trim(line.seeing), line.g,  line.s, line.w,   line.ng,
          line.sg,  line.ns,           line.ss, file,   line.line};
}

std::string place(const std::string& file, long line) {
  return file + ":" + std::to_string(line);
}

}  // namespace

MonthCollector::MonthCollector(std::function<void(const std::string&)> warn)
    : warn_(std::move(warn)) {}

void MonthCollector::read_file(const std::string& name, std::FILE* file) {
  const std::size_t file_number = file_names_.size();
  file_names_.push_back(name);
  ObservedMonth* month = nullptr;  // the block being read, when its header gives a month
  long unreadable = 0;
  read_report(name, file, [&](const ReportItem& item) {
    if (const auto* header = std::get_if<ReportHeader>(&item)) {
      month = nullptr;
      if (!header->month || !header->year) {
        warn_(place(name, header->line) + ": the header gives no month and year (\"" +
              visible_pc_text(header->month_text) + "\"); its days are passed over");
        return;
      }
      const MonthKey key{*header->year, *header->month};
      const std::string id = trim(header->observer_id);
      const std::string observer = id.empty() ? trim(header->observer_name) : id;
      auto [entry, fresh] = months_.try_emplace({key, observer});
      if (fresh) {
        entry->second.key = key;
        entry->second.observer_id = id;
        entry->second.observer_name = trim(header->observer_name);
      }
      month = &entry->second;
    } else if (const auto* line = std::get_if<DayLine>(&item)) {
      if (!line->header) {
        ++lines_left_out_;
        warn_(place(name, line->line) + ": a day line before any header, passed over");
      } else if (!month) {
        ++lines_left_out_;  // its header had no month; that was said once at the header
      } else if (line->day < 1 || line->day > days_in_month(month->key)) {
        ++lines_left_out_;
        warn_(place(name, line->line) + ": day " + std::to_string(line->day) + " is not in " +
              month_title(month->key) + ", passed over");
      } else {
        if (line->observer_cut)
          warn_(place(name, line->line) + ": " + std::string(OBSERVER_CUT_NOTE));
        const DayValues values = values_of(*line, file_number);
        if (!MonthDays::fits(values)) {
          warn_(place(name, line->line) + ": day " + std::to_string(line->day) + " of " +
                month_code(month->key) + " has a count above " +
                std::to_string(MonthDays::MAX_COUNT) + ", passed over");
        } else if (const std::optional<DayValues> earlier = month->days.set(values)) {
          warn_(place(name, line->line) + ": day " + std::to_string(line->day) + " of " +
                month_code(month->key) + " is also on " +
                place(file_names_[earlier->file], earlier->line) + "; this later line counts");
        }
      }
    } else {
      ++unreadable;
    }
  });
  lines_left_out_ += unreadable;
  if (unreadable > 0) warn_(unreadable_lines_left_out(name, unreadable));
}

std::vector<ObservedMonth> MonthCollector::take_months() {
  std::vector<ObservedMonth> result;
  result.reserve(months_.size());
  for (auto& [key, month] : months_) result.push_back(std::move(month));
  months_.clear();
  return result;
}

}  // namespace spotentry::analysis
