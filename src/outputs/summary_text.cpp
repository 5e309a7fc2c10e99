#include "outputs/summary_text.h"

#include <cstdio>

namespace spotentry::analysis {

namespace {

std::string fixed(const std::optional<double>& value, int decimals) {
  if (!value) return "-";
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, *value);
  return text;
}

std::string padded(const std::string& text, int width) {
  char line[128];
  std::snprintf(line, sizeof line, "%*s", width, text.c_str());
  return line;
}

}  // namespace

std::string month_block(const MonthSummary& summary, const SeeingFilter* seeing, bool utf8) {
  const MonthFigures& f = summary.figures;
  std::string text = month_title(summary.month.key);
  const std::string observer = observer_text(summary.month, utf8);
  if (!observer.empty()) text += ", " + observer;
  text += "\n  Days observed " + std::to_string(f.days_observed) + ", spotless " +
          std::to_string(f.spotless_days) + ", with hemisphere counts " +
          std::to_string(f.hemisphere_days) + "\n";

  const struct {
    const char* name;
    const Mean& mean;
  } columns[] = {{"g", f.g},   {"s", f.s},   {"R", f.r},    {"ng", f.ng}, {"sg", f.sg},
                 {"ns", f.ns}, {"ss", f.ss}, {"R_N", f.rn}, {"R_S", f.rs}};
  std::string names = "  Mean  ", means = "  value ", days = "  days  ";
  // A blank before each column, so that wide figures never run together.
  for (const auto& column : columns) {
    names += " " + padded(column.name, 6);
    means += " " + padded(fixed(column.mean.value(), 1), 6);
    days += " " + padded(std::to_string(column.mean.days), 6);
  }
  text += names + "\n" + means + "\n" + days + "\n";
  text += "  Asymmetry (R_N - R_S) / (R_N + R_S): " + fixed(f.asymmetry(), 3) + "\n";
  if (f.k) {
    text += "  k = reference / R: mean " + fixed(f.k->mean_value(), 3) + ", sd " +
            fixed(f.k->sd(), 3) + ", over " + std::to_string(f.k->days) +
            (f.k->days == 1 ? " day" : " days");
    if (seeing) text += " of seeing " + seeing->text();
    text += "\n";
  }
  return text;
}

std::string months_table(const std::vector<MonthSummary>& months, const MonthFigures& all) {
  const bool with_k = all.k.has_value();
  std::string text = "Month   Obs.  Days  R=0      g      s      R    R_N    R_S  Asym.";
  text += with_k ? "      k k days\n" : "\n";
  const auto row = [&](const std::string& month, const std::string& observer,
                       const MonthFigures& f) {
    char line[160];
    std::snprintf(line, sizeof line, "%-7s %-4s %5d %4d %6s %6s %6s %6s %6s %6s", month.c_str(),
                  observer.c_str(), f.days_observed, f.spotless_days, fixed(f.g.value(), 1).c_str(),
                  fixed(f.s.value(), 1).c_str(), fixed(f.r.value(), 1).c_str(),
                  fixed(f.rn.value(), 1).c_str(), fixed(f.rs.value(), 1).c_str(),
                  fixed(f.asymmetry(), 3).c_str());
    std::string result = line;
    if (with_k) {
      std::snprintf(line, sizeof line, " %6s %6d", fixed(f.k->mean_value(), 3).c_str(), f.k->days);
      result += line;
    }
    return result + "\n";
  };
  for (const MonthSummary& summary : months) {
    const std::string id = pc_text(summary.month.observer_id, false).substr(0, 4);
    text += row(month_code(summary.month.key), id, summary.figures);
  }
  text += row("All", "", all);
  return text;
}

}  // namespace spotentry::analysis
