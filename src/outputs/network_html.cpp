/*
 * Builds the bulletin page as one string, from the head with its styles to the footer, out of
 * figures already made. network_html lays down the frame and calls a helper for each larger
 * section; the helpers format the cells, and Table joins them into HTML. Table takes headings and
 * cells as HTML and escapes nothing, so text from a report must be escaped before it gets there.
 * The mark that network_html puts on the second line is what is_network_page looks for.
 */
#include "outputs/network_html.h"

#include <cstdio>

#include "common/cp437.h"
#include "common/utf8.h"
#include "format/day_number.h"
#include "outputs/network_svg.h"
#include "outputs/svg_picture.h"
#include "reading/observed_month.h"

namespace spotentry::analysis {

namespace {

// The narrow-screen rules hide the table head and show each cell's data-label in its place, so
// they depend on the attribute that Table::html writes. The print rule gives the full width to the
// first picture alone, which ties it to the order in which network_html adds the pictures.
const char* const STYLE =
    R"(body { font-family: sans-serif; color: #111; background: #fff; line-height: 1.4;
  max-width: 72em; margin: 1.5em auto; padding: 0 1em; }
h1 { font-size: 1.6em; margin-bottom: 0.2em; }
h2 { font-size: 1.2em; margin-top: 1.6em; border-bottom: 1px solid #bbb; }
.headline { font-size: 1.25em; }
.headline strong { font-size: 1.5em; }
table { border-collapse: collapse; margin: 0.5em 0; }
th, td { padding: 0.25em 0.7em; border-bottom: 1px solid #ddd; text-align: right; }
th { background: #eef2f7; }
.text { text-align: left; }
figure { margin: 0.5em 0; }
.pictures { display: flex; flex-wrap: wrap; align-items: flex-start; gap: 0.5em 1em; }
.pictures svg { max-width: 100%; height: auto; }
code { font-size: 0.9em; overflow-wrap: anywhere; }
@media (max-width: 40em) {
  table, thead, tbody, tr, th, td { display: block; }
  thead { display: none; }
  tr { border: 1px solid #ccc; margin: 0 0 0.6em; padding: 0.3em; }
  td { text-align: left; border: 0; padding: 0.1em 0.3em; }
  td::before { content: attr(data-label) ": "; font-weight: bold; }
}
@media print {
  @page { size: A4; margin: 15mm; }
  .pictures svg:first-child { width: 100%; }
  body { max-width: none; margin: 0; padding: 0; font-size: 10pt; background: #fff; color: #000; }
  th { background: #fff; border-bottom: 1px solid #000; }
  tr, figure { break-inside: avoid; }
}
)";

std::string number(const std::optional<double>& value, int decimals) {
  return decimals_or(value, decimals, "\u2013");
}

// Text of a report (PC characters), as escaped UTF-8.
std::string report_text(const std::string& bytes) {
  // The conversion comes first, so that the escaping works on UTF-8 and not on PC bytes.
  return xml_escaped(cp437_to_utf8(bytes));
}

std::string period_words(const NetworkFigures& figures) {
  // There must be at least one month: front() and back() of an empty vector are undefined. The
  // months are taken to be in order of time, since the title names the first and the last as they
  // stand.
  const MonthKey first = figures.months.front().month, last = figures.months.back().month;
  return figures.months.size() == 1 ? month_title(first)
                                    : month_title(first) + " to " + month_title(last);
}

// One table: headings and rows of cells, each cell labelled for the stacked narrow form.
class Table {
 public:
  explicit Table(std::vector<std::string> headings) : headings_(std::move(headings)) {}
  // `cells` are HTML already.
  void row(const std::vector<std::string>& cells) { rows_.push_back(cells); }
  // The columns of text (left-aligned).
  void text_columns(std::vector<std::size_t> columns) { text_columns_ = std::move(columns); }
  std::string html() const {
    std::string out = "<table>\n<thead><tr>";
    for (std::size_t c = 0; c < headings_.size(); ++c) {
      out += "<th" + style(c) + ">" + headings_[c] + "</th>";
    }
    out += "</tr></thead>\n<tbody>\n";
    for (const auto& cells : rows_) {
      out += "<tr>";
      for (std::size_t c = 0; c < cells.size(); ++c) {
        // The heading is found by the cell's position, so a row may have fewer cells than there
        // are headings but never more.
        out +=
            "<td" + style(c) + " data-label=\"" + label(headings_[c]) + "\">" + cells[c] + "</td>";
      }
      out += "</tr>\n";
    }
    return out + "</tbody>\n</table>\n";
  }

 private:
  // A heading as the attribute the stacked form shows as text: its markup left out ("σm").
  static std::string label(const std::string& heading) {
    std::string text;
    bool in_tag = false;
    for (const char c : heading) {
      // The angle brackets switch in_tag on and off and are themselves dropped. In the heading of
      // the deviation column, the sub tag and its closing tag vanish and the m between them stays.
      if (c == '<' || c == '>') {
        in_tag = c == '<';
      } else if (!in_tag) {
        text += c;
      }
    }
    return text;
  }
  std::string style(std::size_t column) const {
    for (const std::size_t c : text_columns_) {
      if (c == column) return " class=\"text\"";
    }
    return "";
  }
  std::vector<std::string> headings_;
  std::vector<std::vector<std::string>> rows_;
  std::vector<std::size_t> text_columns_;
};

std::string k_cell(const std::optional<KEstimate>& k) {
  if (!k) return "\u2013";
  // An estimate without an error still prints, with a dash after the plus-minus sign.
  return printed("%.3f", k->k) + " \u00b1 " + number(k->se, 3) + " (" +
         std::string(k_method_name(k->method)) + ", " + std::to_string(k->days) + " days)";
}

std::string observers_table(const NetworkReport& report, bool show_addresses) {
  std::vector<std::string> headings = {"I.D.", "Name", "Days", "k", "Left out", "Drift"};
  if (show_addresses) headings.push_back("Address");
  Table table(headings);
  // Column 6 exists only when addresses are shown; otherwise the number matches no column and does
  // nothing.
  table.text_columns({0, 1, 3, 5, 6});
  // The index i serves both the network's observers and their figures, so the two vectors must
  // keep the same order. Only the rows are sorted, through the list of indexes.
  for (const std::size_t i : observers_by_id(report.network)) {
    const NetworkObserver& who = report.network.observers[i];
    const ObserverFigures& o = report.figures.observers[i];
    std::string drift = o.drift ? printed("%.1f", *o.drift) : "\u2013";
    // A change date puts the month of the change in front and moves the drift value into brackets,
    // followed by the k that holds after it. That value may still be the dash from the line above.
    if (o.change_date) {
      drift = "<strong>drifts from " + month_code(month_of(*o.change_date)) + "</strong> (" +
              drift + "); k after: " + k_cell(o.k_after);
    }
    std::string k = k_cell(o.k);
    // The lack of any k is tested first, so an observer without one is given that reason and not
    // the one about too few days.
    if (o.no_k()) {
      k += "; not counted (no k could be had: " + no_k_words(o.no_k_reason, report.options.scale) +
           ")";
    } else if (!o.counted) {
      k += "; not counted (fewer than " + std::to_string(report.options.min_days) + " days for k)";
    }
    std::vector<std::string> cells = {report_text(who.id),        report_text(who.name),
                                      std::to_string(o.days),     k,
                                      std::to_string(o.left_out), drift};
    if (show_addresses) {
      std::string address;
      for (const std::string& line : who.address) {
        // Empty lines and lines of spaces alone are passed over. Because the break is added only
        // once the address has text, a blank first line leaves no break at the top: "", "  ", "A",
        // "B" gives A, a break, then B.
        if (line.find_first_not_of(' ') == std::string::npos) continue;
        address += (address.empty() ? "" : "<br>") + report_text(line);
      }
      cells.push_back(address);
    }
    table.row(cells);
  }
  return table.html();
}

std::string months_table(const NetworkFigures& figures) {
  Table table(
      {"Month", "Number", "\u03c3<sub>m</sub>", "Days", "Observers", "Smoothed", "North", "South"});
  table.text_columns({0});
  // Missing numbers become a dash through number(), while the counts are always printed, 0
  // included.
  for (const NetworkMonth& month : figures.months) {
    table.row({month_code(month.month), number(month.number, 1), number(month.sd, 1),
               std::to_string(month.days), std::to_string(month.observers),
               number(month.smoothed, 1), number(month.north, 1), number(month.south, 1)});
  }
  return table.html();
}

std::string left_out_section(const NetworkReport& report) {
  const auto& points = report.figures.left_out;
  // The sentence is written even when nothing was left out: 0 gives "0 points left out of their
  // day's number", 1 gives "1 point left out of its day's number".
  std::string out = printed(
      "<p>%zu point%s left out of %s day's number: further than %g robust "
      "standard deviations from the day's median.</p>\n",
      points.size(), points.size() == 1 ? "" : "s", points.size() == 1 ? "its" : "their",
      report.options.clip);
  if (points.empty()) return out;
  Table table({"I.D.", "Date", "k \u00d7 W", "The day's median"});
  table.text_columns({0, 1});
  for (const LeftOutPoint& point : points) {
    // point.observer is an index into the network's observers, not an I.D., so it must be looked
    // up before it can be shown.
    table.row({report_text(report.network.observers[point.observer].id), date_code(point.date),
               printed("%.1f", point.value), printed("%.1f", point.median)});
  }
  return out + table.html();
}

std::string how_section(const NetworkReport& report) {
  const NetworkOptions& options = report.options;
  // The limits for days, clipping and drift are filled in from the report's options. The other
  // numbers in this text, such as 1.4826, 8 %, 3 observers and 13 months, are plain words that
  // follow no option, so a change to the calculation has to be carried over here by hand.
  std::string out =
      "<p>Each observer counts the sunspot groups <i>g</i> and the spots <i>s</i>; "
      "the raw number of the day is <i>W</i> = 10<i>g</i> + <i>s</i>. Observers "
      "see differently, so each has a factor <i>k</i> such that <i>k</i> "
      "\u00d7 <i>W</i> is the day's number.</p>\n";
  // The sentence is put together from parts that must still read as one: "over the days", then the
  // seeing if the report has one, then "that give both above 0". The spaces and commas belong to
  // the parts.
  out += "<p><i>k</i> is " + xml_escaped(k_method_words(report.figures.method)) + " R / W, " +
         xml_escaped(k_scale_words(report)) +
         (report.seeing.empty() ? std::string(", over the days")
                                : ", over the days of seeing " + xml_escaped(report.seeing)) +
         " that give both above 0. An observer needs " + std::to_string(options.min_days) +
         (options.min_days == 1 ? " such day" : " such days") +
         " to count. Its error comes from the spread of its daily ratios.</p>\n";
  // The std::string is needed: without it the literal and the chosen literal would be two
  // pointers, which cannot be added.
  out += std::string("<p>The day's number is the ") +
         (options.inverse_weights ? "mean, each observer weighted by how steady its ratios are "
                                    "(none steadier than the 8 % by which observers scatter), "
                                  : "mean ") +
         "of <i>k</i> \u00d7 <i>W</i> over the day's observers; \u03c3 is their standard "
         "deviation. A value far from the day's median (more than " +
         printed("%g", options.clip) +
         " times 1.4826 \u00d7 the median distance from it, that distance taken as at least 8 % "
         "of the median and at least 1) is left out and listed; a day of fewer than 3 "
         "observers, or of no spread, is taken whole. North and south are shared out in the "
         "proportion the observers who counted by hemisphere saw.</p>\n"
         "<p>The month's number is the mean of its daily numbers; its \u03c3<sub>m</sub> is the "
         "root of the mean of the days' \u03c3\u00b2, each day counted as often as it has "
         "observers. From 13 months on, the smoothed number is the mean of the 13 months "
         "around a month, the two at the ends counted half.</p>\n"
         "<p>An observer drifts when its ratios to the network (without itself) wander: their "
         "running sum, measured against their day-to-day scatter, goes beyond " +
         printed("%g", options.drift) +
         ". A drifting observer gets one <i>k</i> before the month it changed and one after, "
         "and the numbers are made again.</p>\n";
  return out;
}

}  // namespace

std::string network_html(const NetworkReport& report, const PageDetails& details) {
  const NetworkFigures& figures = report.figures;
  // With a single month the headline is that month's own entry; with more it is the entry for the
  // whole period. The same test on the number of months decides the wording of the headline, the
  // title of the first section and whether the table of months appears.
  const NetworkMonth& headline = figures.months.size() == 1 ? figures.months[0] : figures.period;
  const std::string title = "Network bulletin, " + period_words(figures);
  // The mark must follow the first line break directly, since is_network_page compares from there.
  // Anything put between the doctype and the mark would keep a later run from knowing the page as
  // its own.
  std::string out = "<!DOCTYPE html>\n" + std::string(NETWORK_PAGE_MARK) +
                    "\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                    "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
                    "<meta name=\"generator\" content=\"spotentry " +
                    xml_escaped(details.version) + "\">\n<title>" + xml_escaped(title) +
                    "</title>\n<style>\n" + STYLE + "</style>\n</head>\n<body>\n";
  out += "<header>\n<h1>" + xml_escaped(title) + "</h1>\n<p class=\"headline\">Network number " +
         "<strong id=\"network-number\">" + number(headline.number, 1) + "</strong> \u00b1 " +
         number(headline.sd, 1) + " (\u03c3<sub>m</sub>), from " + std::to_string(headline.days) +
         " days and " + std::to_string(headline.observers) + " observers" +
         (figures.months.size() == 1 ? "" : ", over all the days of the period") + ".</p>\n";
  out += "<p>k: " + xml_escaped(k_method_words(figures.method)) + ", " +
         xml_escaped(k_scale_words(report)) + ".</p>\n</header>\n";
  // The report is drawn twice, once for the numbers and once for the k's, as two pictures side by
  // side. The number picture has to stay first to get the full width in print.
  out += "<section>\n<h2>" + std::string(figures.months.size() == 1 ? "The days" : "The months") +
         "</h2>\n<figure>\n<div class=\"pictures\">\n" +
         network_svg(report, false, NetworkPanels::Number) +
         network_svg(report, false, NetworkPanels::Ks) + "</div>\n" +
         "<figcaption>The network number with its band of \u00b1 1 \u03c3" +
         (report.options.scale == KScale::Reference ? ", the reference" : "") +
         ", and each observer's k with its error.</figcaption>\n</figure>\n";
  // A single month gets no table, as its main figures already stand in the headline.
  if (figures.months.size() > 1) out += months_table(figures);
  out += "</section>\n<section>\n<h2>The observers</h2>\n" +
         observers_table(report, details.show_addresses) + "</section>\n";
  out += "<section>\n<h2>Points left out</h2>\n" + left_out_section(report) + "</section>\n";
  out += "<section>\n<h2>How these numbers are made</h2>\n" + how_section(report) + "</section>\n";
  // The command line is raw bytes, so it is made valid UTF-8 before it is escaped; the page
  // declares itself as UTF-8.
  out += "<footer>\n<p>Made by spotentry " + xml_escaped(details.version) + ", again by: <code>" +
         xml_escaped(valid_utf8(details.command_line)) +
         "</code></p>\n</footer>\n</body>\n</html>\n";
  return out;
}

// The caller must pass enough bytes to cover the first line and the whole mark. A shorter piece,
// or one with no line break, gives false even for a page that network_html wrote.
bool is_network_page(std::string_view first_bytes) {
  const std::size_t first_line = first_bytes.find('\n');
  if (first_line == std::string_view::npos) return false;
  return first_bytes.substr(first_line + 1).starts_with(NETWORK_PAGE_MARK);
}

}  // namespace spotentry::analysis
