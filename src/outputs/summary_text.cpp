/*
 * Lays out the same figures in two ways: month_block gives one month in full, write_months_table
 * gives one row per month and two closing lines. Both pass each value through fixed and padded, so
 * a missing figure is "-" and still fills its column. The table chooses its columns from the
 * figures over all days before it writes a row, so the totals must be complete when it is called.
 * Headings and rows are built in separate places with matching widths, and a change to one needs
 * the same change to the other.
 */
#include "outputs/summary_text.h"

#include <algorithm>
#include <cstdio>

#include "common/text.h"
#include "outputs/month_texts.h"

namespace spotentry::analysis {

namespace {

// The one place where a missing value becomes "-"; the callers pass optionals on without checking
// them.
std::string fixed(const std::optional<double>& value, int decimals) {
  if (!value) return "-";
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, *value);
  return text;
}

// Sets the text to the right. The width is a minimum: "12345.6" at width 6 keeps its seven
// characters. It counts bytes, not characters.
std::string padded(const std::string& text, int width) {
  char line[128];
  std::snprintf(line, sizeof line, "%*s", width, text.c_str());
  return line;
}

// 1 gives "1 day"; 0 and 3 give "0 days" and "3 days".
std::string count_text(int count, const char* unit) {
  return std::to_string(count) + " " + unit + (count == 1 ? "" : "s");
}

// "1.587 +- 0.123 (7.8 %)", or "1.587" without an error and "-" without k.
std::string k_text(const std::optional<KEstimate>& k) {
  if (!k) return "-";
  if (!k->se) return fixed(k->k, 3);
  // relative_se is a fraction, so 0.078 is shown as "7.8 %". It is read whenever se is set, so the
  // two must come together.
  return fixed(k->k, 3) + " +- " + fixed(k->se, 3) + " (" + fixed(*k->relative_se * 100, 1) + " %)";
}

// The lines of one k: "  k = reference / R (geometric mean of the ratios): 1.587 +- 0.123,
// over 3 days of seeing E,G", or with several methods a line over the days and one for each.
std::string k_lines(const std::string& what, const KPairs& pairs, const char* unit,
                    const std::string& seeing, const std::vector<KMethod>& methods) {
  // The count belongs to the pairs and not to a method, so with several methods it is given once,
  // in the heading line.
  const std::string over = "over " + count_text(pairs.count(), unit) + seeing;
  if (methods.size() == 1) {
    return "  " + what + " (" + k_method_text(methods[0]) +
           "): " + k_text(pairs.estimate(methods[0])) + ", " + over + "\n";
  }
  std::string text = "  " + what + ", " + over + ":\n";
  for (const KMethod method : methods) {
    char line[160];
    // The longest method text has 28 characters, so 30 keeps the values in one column.
    std::snprintf(line, sizeof line, "    %-30s %s", k_method_text(method).c_str(),
                  k_text(pairs.estimate(method)).c_str());
    text += line;
    // The spread describes the single ratios, so it stands beside their plain mean only.
    if (method == KMethod::Mean) text += " (sd of the ratios " + fixed(pairs.ratio_sd(), 3) + ")";
    text += "\n";
  }
  return text;
}

// The table's heading of a method's k column.
std::string k_column(KMethod method, const std::vector<KMethod>& methods) {
  // At most seven characters, the width the table gives a k column ("k_ratio" fills it).
  if (methods.size() == 1) return "k";
  switch (method) {
    case KMethod::Geometric:
      return "k_geo";
    case KMethod::Mean:
      return "k_mean";
    case KMethod::Ratio:
      return "k_ratio";
  }
  return "k";
}

}  // namespace

std::string k_method_text(KMethod method) {
  switch (method) {
    case KMethod::Geometric:
      return "geometric mean of the ratios";
    case KMethod::Mean:
      return "mean of the ratios";
    case KMethod::Ratio:
      return "ratio of the sums";
  }
  return "";
}

std::string month_block(const MonthSummary& summary, const SeeingFilter* seeing,
                        const std::vector<KMethod>& methods, bool utf8) {
  const MonthFigures& f = summary.figures;
  std::string text = month_title(summary.month.key);
  // An empty observer text leaves the title without its comma.
  const std::string observer = observer_text(summary.month, utf8);
  if (!observer.empty()) text += ", " + observer;
  text += "\n  Days observed " + std::to_string(f.days_observed) + ", spotless " +
          std::to_string(f.spotless_days) + ", with hemisphere counts " +
          std::to_string(f.hemisphere_days) + "\n";

  // The entries refer to the means inside `summary` and copy nothing. The order here is the order
  // of the columns.
  const struct {
    const char* name;
    const Mean& mean;
  } columns[] = {{"g", f.g},   {"s", f.s},   {"R", f.r},    {"ng", f.ng}, {"sg", f.sg},
                 {"ns", f.ns}, {"ss", f.ss}, {"R_N", f.rn}, {"R_S", f.rs}};
  // All three openings are eight characters long and each column adds the same width to each line,
  // which keeps name, mean and days under one another.
  std::string names = "  Mean  ", means = "  value ", days = "  days  ";
  // A blank before each column, so that wide figures never run together.
  for (const auto& column : columns) {
    names += " " + padded(column.name, 6);
    means += " " + padded(fixed(column.mean.value(), 1), 6);
    // Each mean has its own number of days, which can differ from the days observed.
    days += " " + padded(std::to_string(column.mean.days), 6);
  }
  text += names + "\n" + means + "\n" + days + "\n";
  text += "  Asymmetry (R_N - R_S) / (R_N + R_S): " + fixed(f.asymmetry(), 3) + "\n";
  if (!f.k) return text;
  // With a monthly reference there is one value to set beside the mean R, so a single line by the
  // first method replaces the k lines; without a pair its k is "-".
  if (f.k_from_months) {
    return text + "  Reference (monthly) " + fixed(f.reference_month, 1) + " beside mean R " +
           fixed(f.r.value(), 1) +
           ": k = " + (f.k->count() ? fixed(f.k->estimate(methods[0])->k, 3) : "-") + "\n";
  }
  const std::string codes = seeing ? " of seeing " + seeing->text() : "";
  text += k_lines("k = reference / R", *f.k, "day", codes, methods);
  // A list of one method makes k_lines take its one-line form for the hemispheres.
  if (f.k_north) text += k_lines("k_N = reference N / R_N", *f.k_north, "day", codes, {methods[0]});
  if (f.k_south) text += k_lines("k_S = reference S / R_S", *f.k_south, "day", codes, {methods[0]});
  return text;
}

void write_months_table(const MonthSeries& months, const MonthTotals& totals,
                        const std::vector<KMethod>& methods,
                        const std::function<void(std::string_view)>& write) {
  const MonthFigures& all = totals.all_days();
  const MeansOfMonths& means = totals.means_of_months();
  // Decides the k columns for the whole table. Each month must then hold k pairs too, and agree
  // with the totals on monthly reference and hemispheres, since the rows read their own figures.
  const bool with_k = all.k.has_value();
  const bool smoothed = months.smoothed();
  std::string text = "Month   Obs.  Days  R=0      g      s      R";
  if (smoothed) text += "   R_13";
  text += "    R_N    R_S  Asym.";
  if (with_k) {
    if (all.k_from_months) text += "   Ref.";
    for (const KMethod method : methods) text += " " + padded(k_column(method, methods), 7);
    // These headings take 9 and 7 characters, matching the blank and the width of 8 or 6 that a
    // row gives its count.
    text += all.k_from_months ? " k months" : " k days";
    if (all.k_north) text += "     k_N     k_S";
  }
  text += "\n";
  // Shared by the rows and the line of monthly means, so that the R_13 column appears in all of
  // them or in none.
  const auto means_cells = [&](const Mean& g, const Mean& s, const Mean& r,
                               const std::optional<double>& r_13, const Mean& rn, const Mean& rs) {
    std::string cells = " " + padded(fixed(g.value(), 1), 6) + " " +
                        padded(fixed(s.value(), 1), 6) + " " + padded(fixed(r.value(), 1), 6);
    if (smoothed) cells += " " + padded(fixed(r_13, 1), 6);
    return cells + " " + padded(fixed(rn.value(), 1), 6) + " " + padded(fixed(rs.value(), 1), 6);
  };
  const auto row = [&](const std::string& label, const MonthFigures& f,
                       const std::optional<double>& r_13) {
    char line[160];
    // 12 + 1 + 5 + 1 + 4 = 23 characters, the length of the heading up to "R=0".
    std::snprintf(line, sizeof line, "%-12s %5d %4d", label.c_str(), f.days_observed,
                  f.spotless_days);
    std::string result = line + means_cells(f.g, f.s, f.r, r_13, f.rn, f.rs) + " " +
                         padded(fixed(f.asymmetry(), 3), 6);
    if (!with_k) return result + "\n";
    const auto k_of = [](const std::optional<KPairs>& pairs, KMethod method) {
      const std::optional<KEstimate> k = pairs->estimate(method);
      return padded(k ? fixed(k->k, 3) : "-", 7);
    };
    if (f.k_from_months) result += " " + padded(fixed(f.reference_month, 1), 6);
    for (const KMethod method : methods) result += " " + k_of(f.k, method);
    result += " " + padded(std::to_string(f.k->count()), f.k_from_months ? 8 : 6);
    if (f.k_north) result += " " + k_of(f.k_north, methods[0]) + " " + k_of(f.k_south, methods[0]);
    return result + "\n";
  };
  write(text);
  // The totals are already complete, so null is passed and no month is added to them again.
  write_month_texts(
      months, nullptr,
      [&](std::size_t, const MonthSummary& summary, std::string& out) {
        // Cut to four, so that the label is 7 + 1 + 4 = 12 wide, as the row expects.
        const std::string id = pc_text(summary.month.observer.id(), false).substr(0, 4);
        char label[32];
        std::snprintf(label, sizeof label, "%-7s %-4s", month_code(summary.month.key).c_str(),
                      id.c_str());
        out += row(label, summary.figures, summary.smoothed_r);
      },
      write);
  // A smoothed mean belongs to a single month, so this line shows "-" under R_13.
  text = row("All days", all, std::nullopt);
  char months_label[64];
  // Empty texts hold the places of the two day counts; the line ends after R_S, without asymmetry
  // or k.
  std::snprintf(months_label, sizeof months_label, "%-12s %5s %4s", "Months' mean", "", "");
  text += trim_right(months_label +
                     means_cells(means.g, means.s, means.r, std::nullopt, means.rn, means.rs)) +
          "\n";
  text += "(All days: the mean over every day; Months' mean: the mean of the monthly means";
  text += smoothed ? "; R_13: the 13-month smoothed mean R)\n" : ")\n";
  write(text);
}

// Empty for zero, so the result can be printed without a check.
std::string lines_left_out_text(long lines) {
  if (lines == 0) return "";
  return std::to_string(lines) + (lines == 1 ? " line" : " lines") +
         " of the report files left out (unreadable, or no day of a month); 'spotentry check' "
         "lists them\n";
}

}  // namespace spotentry::analysis
