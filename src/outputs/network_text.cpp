/*
 * Builds the terminal report as one string, from sections that each return their own finished
 * lines. network_text writes the heading and joins the tables in a fixed order; the helpers above
 * it turn single values into cells of fixed width, with "-" for a missing one, so that columns
 * line up. An observer's index from observers_by_id serves both the network's list and the
 * figures' list, which must therefore run in parallel.
 */
#include "outputs/network_text.h"

#include <cstdio>

#include "format/day_number.h"
#include "outputs/summary_text.h"

namespace spotentry::analysis {

namespace {

std::string number(const std::optional<double>& value, int decimals) {
  return decimals_or(value, decimals, "-");
}

// Both branches give 7 + 1 + 7 + 1 + 7 = 23 characters, so the columns that follow stay aligned
// whether or not there is a k.
std::string k_text(const std::optional<KEstimate>& k) {
  if (!k) return printed("%7s %7s %7s", "-", "-", "-");
  return printed("%7.3f %7s %7d", k->k, number(k->se, 3).c_str(), k->days);
}

std::string months_table(const NetworkReport& report) {
  std::string text =
      "Month      Number     sd  Days  Observers  Observations  Smoothed   North   South\n";
  for (const NetworkMonth& month : report.figures.months) {
    text += printed("%-9s %7s %6s %5d %10d %13d %9s %7s %7s\n", month_code(month.month).c_str(),
                    number(month.number, 1).c_str(), number(month.sd, 1).c_str(), month.days,
                    month.observers, month.observations, number(month.smoothed, 1).c_str(),
                    number(month.north, 1).c_str(), number(month.south, 1).c_str());
  }
  return text;
}

// Gives "-" without a drift and the drift alone without a change date; otherwise the month of the
// change and the k after it follow, with "-" when there is no such k.
std::string drift_text(const ObserverFigures& o) {
  if (!o.drift) return "-";
  std::string text = printed("%.1f", *o.drift);
  if (o.change_date) {
    text += " from " + month_code(month_of(*o.change_date)) + ", k after " +
            (o.k_after ? printed("%.3f +- %s (%d days)", o.k_after->k,
                                 number(o.k_after->se, 3).c_str(), o.k_after->days)
                       : std::string("-"));
  }
  return text;
}

// `text` cut or filled with blanks to exactly `width` characters (UTF-8 counted by character),
// so a long name does not run into the next column.
std::string padded_right(const std::string& text, std::size_t width) {
  std::size_t characters = 0, end = 0;
  for (; end < text.size(); ++end) {
    // A UTF-8 continuation byte has 10 as its top bits and starts no character. Stopping only at a
    // start keeps the last character whole, and characters never passes width, so the subtraction
    // below cannot wrap. At width 20, a name of 18 characters in 19 bytes gets 2 blanks.
    const bool starts = (static_cast<unsigned char>(text[end]) & 0xC0) != 0x80;
    if (starts && characters == width) break;
    characters += starts;
  }
  return text.substr(0, end) + std::string(width - characters, ' ');
}

std::string observers_table(const NetworkReport& report, bool utf8) {
  std::string text = printed("%-5s %5s %7s %7s %7s %9s  %-20s %s\n", "I.D.", "Days", "k", "k se",
                             "k days", "Left out", "Name", "Drift");
  std::string under, without_k;
  const KScale scale = report.options.scale;
  for (const std::size_t i : observers_by_id(report.network)) {
    const NetworkObserver& who = report.network.observers[i];
    const ObserverFigures& o = report.figures.observers[i];
    const std::string id = pc_text(who.id, utf8);
    text += printed("%-5s %5d %s %9d  ", id.c_str(), o.days, k_text(o.k).c_str(), o.left_out);
    // The name is padded here because printf's field width would count bytes, not characters.
    text += padded_right(pc_text(who.name, utf8), 20) + " " +
            (o.counted ? drift_text(o) : "not counted") + "\n";
    // An observer without a k is listed with the reason, so this test comes first; one that has a
    // k but is not counted is listed with its days for k, as in "AB (7)".
    if (o.no_k()) {
      without_k +=
          (without_k.empty() ? "" : ", ") + id + " (" + no_k_words(o.no_k_reason, scale) + ")";
    } else if (!o.counted) {
      under += (under.empty() ? "" : ", ") + id + " (" + std::to_string(o.k_days) + ")";
    }
  }
  if (!under.empty()) {
    text += "Left out of the network number, under " + std::to_string(report.options.min_days) +
            " days for k (--min-days): " + under + "\n";
  }
  if (!without_k.empty()) {
    text += "Left out of the network number, no k could be had: " + without_k + "\n";
  }
  return text;
}

std::string methods_table(const NetworkReport& report, bool utf8) {
  std::string text = "k by every method (each k, its standard error and days)\nI.D.  ";
  for (const KMethod method : K_METHODS) {
    // A heading takes 2 + 25 = 27 characters, the same as a cell below: the 23 of k_text with two
    // blanks on either side.
    text += printed("  %-25s", std::string(k_method_name(method)).c_str());
  }
  text += "\n";
  for (const std::size_t i : observers_by_id(report.network)) {
    const ObserverFigures& o = report.figures.observers[i];
    for (int side = 0; side < 2; ++side) {
      const std::vector<KEstimate>& methods = side ? o.methods_after : o.methods;
      if (methods.empty()) continue;
      text += printed("%-5s ", pc_text(report.network.observers[i].id, utf8).c_str());
      // Cells meet their headings by position alone, so the estimates must be in the order of
      // K_METHODS. One with 0 days holds its place with dashes.
      for (const KEstimate& k : methods) {
        text += "  " + (k.days ? k_text(k) : k_text(std::nullopt)) + "  ";
      }
      text += side ? " (after its change point)\n" : "\n";
    }
  }
  return text;
}

std::string left_out_list(const NetworkReport& report, bool utf8) {
  const auto& points = report.figures.left_out;
  if (points.empty()) {
    return printed(
        "No point was left out of the days' numbers (none further than %g robust standard "
        "deviations from the day's median)\n",
        report.options.clip);
  }
  std::string text = printed(
      "%zu point%s left out of their days' numbers (further than %g robust "
      "standard deviations from the day's median):\n",
      points.size(), points.size() == 1 ? "" : "s", report.options.clip);
  for (const LeftOutPoint& point : points) {
    text += printed("  %-5s %s  %8.1f  median %8.1f\n",
                    pc_text(report.network.observers[point.observer].id, utf8).c_str(),
                    date_code(point.date).c_str(), point.value, point.median);
  }
  return text;
}

}  // namespace

std::string network_text(const NetworkReport& report, bool utf8) {
  const NetworkFigures& figures = report.figures;
  std::string text = "Network of " + std::to_string(report.network.observers.size()) +
                     " observers, " + month_code(figures.months.front().month) + " to " +
                     month_code(figures.months.back().month) + "\n";
  text += "k: " + k_method_words(figures.method) + ", " + k_scale_words(report) + "\n";
  // The blank before "mean" belongs to the weighted wording, so the plain form reads "the mean"
  // without a double blank.
  text +=
      "k from " +
      (report.seeing.empty() ? std::string("every day") : "the days of seeing " + report.seeing) +
      "; daily number: the " + (report.options.inverse_weights ? "inverse-variance weighted" : "") +
      (report.options.inverse_weights ? " mean" : "mean") + " of k x W\n\n";
  text += months_table(report) + "\n" + observers_table(report, utf8);
  if (report.options.all_methods) text += "\n" + methods_table(report, utf8);
  text += "\n" + left_out_list(report, utf8);
  return text;
}

}  // namespace spotentry::analysis
