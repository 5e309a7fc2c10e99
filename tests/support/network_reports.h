// Small report files of a network's observers, made from a table of days, and read into the
// network's compact form as the network command reads them.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "figures/network_days.h"
#include "flow/program_state.h"
#include "format/day_line.h"
#include "reading/observed_month.h"
#include "report/report_header.h"
#include "support/file_holding.h"

namespace spotentry::testing {

struct NetworkPoint {
  int day;
  int w;
  std::optional<int> north = std::nullopt;  // R_N and R_S: ng and ns, sg and ss are then set
  std::optional<int> south = std::nullopt;
  const char* seeing = "G    ";
};

// A header block for the month (address "1 Sun Street", e-mail ID@example.org) and one day
// line per point; W is given as g = W / 10, s = the
// rest, and the hemispheres, when given, as groups = R / 10 and spots = the rest (W is then
// their sum).
inline std::string network_report(const std::string& id, const std::string& name,
                                  const MonthKey& month, const std::vector<NetworkPoint>& points) {
  const std::string padded = (id + "    ").substr(0, 4);  // as a profile holds it
  ProgramState state;
  state.profile.observer_id = padded;
  state.profile.observer_name = name;
  state.profile.address1 = "1 Sun Street";
  state.profile.email = id + "@example.org";
  state.month_year_text = analysis::month_title(month);
  std::string text = report_header_text(state.profile, state.month_year_text,
                                        {month.year, month.month, 1, 20, 0, 0, 0});
  for (const NetworkPoint& point : points) {
    DayRecord record;
    record.day = static_cast<std::int16_t>(point.day);
    record.seeing = point.seeing;
    record.ut = "0930";
    record.w = static_cast<std::int16_t>(point.w);
    if (point.north) {
      record.ng = static_cast<std::int16_t>(*point.north / 10);
      record.ns = static_cast<std::int16_t>(*point.north % 10);
      record.sg = static_cast<std::int16_t>(*point.south / 10);
      record.ss = static_cast<std::int16_t>(*point.south % 10);
      record.g = static_cast<std::int16_t>(record.ng + record.sg);
      record.s = static_cast<std::int16_t>(record.ns + record.ss);
      record.w = static_cast<std::int16_t>(10 * record.g + record.s);
    } else {
      record.g = static_cast<std::int16_t>(point.w / 10);
      record.s = static_cast<std::int16_t>(point.w % 10);
    }
    text += format_day_line(record, padded);
  }
  return text;
}

// Reads the texts as files named by their index ("0.RAW", ...); the warnings go to `warnings`.
inline analysis::NetworkDays read_network(const std::vector<std::string>& files,
                                          std::vector<std::string>* warnings = nullptr,
                                          const analysis::SeeingFilter* seeing = nullptr) {
  analysis::NetworkReader reader(seeing, [&](const std::string& warning) {
    if (warnings) warnings->push_back(warning);
  });
  for (std::size_t i = 0; i < files.size(); ++i) {
    const auto file = file_holding(files[i]);
    reader.read_file(std::to_string(i) + ".RAW", file.get());
  }
  return reader.take();
}

}  // namespace spotentry::testing
