/*
 * Draws the network's figures as one SVG picture of up to two panels. network_svg sizes the canvas
 * and has series_panel, k_panel or both add their shapes to a single SvgPicture, where later
 * shapes lie over earlier ones, so the order of the drawing calls matters. series_panel works on
 * slots, the common form slots_of gives to days and months alike; k_panel reads the observers'
 * figures by the index they share with the network's observers. A missing value stays an empty
 * optional throughout, so it is never drawn as 0.
 */
#include "outputs/network_svg.h"

#include <algorithm>
#include <cstdio>

#include "common/cp437.h"
#include "figures/chart_series.h"
#include "format/day_number.h"
#include "outputs/svg_picture.h"

namespace spotentry::analysis {

namespace {

constexpr int WIDTH = 1100;
constexpr double LEFT = 70, TOP = 80, SERIES_WIDTH = 680, SERIES_HEIGHT = 300;
constexpr double K_LEFT = 830, K_WIDTH = 240, ROW = 16;
// The width of the number's panel alone, and the k's panel alone and where its axis starts.
constexpr int NUMBER_WIDTH = 760, KS_WIDTH = 340;
constexpr double KS_LEFT = 80;
constexpr const char* NUMBER_COLOUR = "#1f4e8c";
constexpr const char* BAND_COLOUR = "#a9c4e8";
constexpr const char* REFERENCE_COLOUR = "#e67e22";
constexpr const char* AFTER_COLOUR = "#c0392b";
constexpr const char* MISSED_COLOUR = "#cccccc";
constexpr const char* SPOTLESS_COLOUR = "#2e7d32";

struct Slot {
  std::string label;
  std::optional<double> number, sd, reference;
};

// One slot per day of a single month, or per month of several.
std::vector<Slot> slots_of(const NetworkFigures& figures) {
  std::vector<Slot> slots;
  if (figures.months.size() == 1) {
    for (const NetworkDay& day : figures.days) {
      slots.push_back(
          {std::to_string(civil_date(day.date).day), day.number, day.sd, day.reference});
    }
    return slots;
  }
  // d is not set back between months, so the days are walked once. This needs days and months in
  // the same date order: a day belonging to none of the months left would hold d there, and they
  // would get no reference.
  std::size_t d = 0;
  for (const NetworkMonth& month : figures.months) {
    Slot slot{month_code(month.month), month.number, month.sd, std::nullopt};
    double sum = 0;
    int days = 0;
    for (; d < figures.days.size() && month_of(figures.days[d].date) == month.month; ++d) {
      if (figures.days[d].reference) {
        sum += *figures.days[d].reference;
        ++days;
      }
    }
    // The mean is over the days that have a reference: 40, none and 50 give 90 / 2 = 45. A month
    // without such a day keeps nullopt, which avoids 0 / 0.
    if (days > 0) slot.reference = sum / days;
    slots.push_back(slot);
  }
  return slots;
}

std::string fill(const char* colour) {
  return std::string("fill=\"") + colour + "\"";
}

// The mark of a spotless day: a small triangle with its tip at (x, y).
void spotless_mark(SvgPicture& p, double x, double y) {
  p.add("<path d=\"M" + svg_number(x) + " " + svg_number(y) + " l-4 8 h8 z\" " +
        fill(SPOTLESS_COLOUR) + "/>");
}

// A line through the points that have a value, broken where one is missing.
void broken_line(SvgPicture& p, const std::vector<std::optional<std::pair<double, double>>>& points,
                 const std::string& style) {
  std::string path;
  // Ends the current run. A blank stands only between two points, so a path without one is a lone
  // point and gives no line; a lone number still shows through its circle in series_panel.
  const auto end = [&] {
    if (path.find(' ') != std::string::npos) {
      p.add("<polyline points=\"" + path + "\" fill=\"none\" " + style + "/>");
    }
    path.clear();
  };
  for (const auto& point : points) {
    if (!point) {
      end();
      continue;
    }
    path += (path.empty() ? "" : " ") + svg_number(point->first) + "," + svg_number(point->second);
  }
  end();
}

void series_panel(SvgPicture& p, const NetworkReport& report) {
  const std::vector<Slot> slots = slots_of(report.figures);
  double highest = 0;
  for (const Slot& slot : slots) {
    highest = std::max(
        {highest, slot.number.value_or(0) + slot.sd.value_or(0), slot.reference.value_or(0)});
  }
  const ChartScale scale = chart_scale(highest);
  // Counting at least one slot keeps the division defined when there are none.
  const double slot_width =
      SERIES_WIDTH / static_cast<double>(std::max<std::size_t>(slots.size(), 1));
  // A value stands at the middle of its slot: with 4 slots each is 170 wide and the first is
  // centred at 70 + 85 = 155.
  const auto x_of = [&](std::size_t i) { return LEFT + (i + 0.5) * slot_width; };
  // SVG's y grows downward, so with scale.top 100 a value of 25 lies at 80 + 300 * 0.75 = 305.
  // Values below 0, such as a number of 5 less a deviation of 8, are held at the axis.
  const auto y_of = [&](double value) {
    return TOP + SERIES_HEIGHT * (1 - std::max(0.0, value) / scale.top);
  };
  // Half a step of slack keeps the top line when the repeated additions round to slightly more
  // than scale.top.
  for (double value = 0; value <= scale.top + scale.step / 2; value += scale.step) {
    p.line(LEFT, y_of(value), LEFT + SERIES_WIDTH, y_of(value), "stroke=\"#dddddd\"");
    char label[32];
    std::snprintf(label, sizeof label, "%g", value);
    p.text(LEFT - 8, y_of(value) + 4, label, "text-anchor=\"end\" font-size=\"12\"");
  }
  // The band: one polygon for each run of slots with a deviation.
  for (std::size_t i = 0; i < slots.size();) {
    if (!slots[i].sd) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < slots.size() && slots[end].sd) ++end;
    // The outline runs left to right along the upper edge and back along the lower one, so each
    // slot's lower points go in front of those already there; appended, they would make the
    // polygon cross itself. A slot with a deviation must have a number too, as both are
    // dereferenced.
    std::string upper, lower;
    for (std::size_t j = i; j < end; ++j) {
      const double half = end - i == 1 ? slot_width * 0.3 : 0;  // a lone slot: a short bar
      upper += svg_number(x_of(j) - half) + "," +
               svg_number(y_of(*slots[j].number + *slots[j].sd)) + " " +
               svg_number(x_of(j) + half) + "," +
               svg_number(y_of(*slots[j].number + *slots[j].sd)) + " ";
      lower = svg_number(x_of(j) + half) + "," + svg_number(y_of(*slots[j].number - *slots[j].sd)) +
              " " + svg_number(x_of(j) - half) + "," +
              svg_number(y_of(*slots[j].number - *slots[j].sd)) + " " + lower;
    }
    // Each piece of lower ends in a blank, so the last character is cut off; a run has at least
    // one slot, so lower is not empty here.
    p.add("<polygon points=\"" + upper + lower.substr(0, lower.size() - 1) + "\" " +
          fill(BAND_COLOUR) + " fill-opacity=\"0.7\"/>");
    i = end;
  }
  std::vector<std::optional<std::pair<double, double>>> numbers, references;
  bool has_reference = false;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    // Missing values are pushed too, as nullopt, so that broken_line breaks there instead of
    // joining the neighbours.
    numbers.push_back(slots[i].number ? std::optional(std::pair(x_of(i), y_of(*slots[i].number)))
                                      : std::nullopt);
    references.push_back(slots[i].reference
                             ? std::optional(std::pair(x_of(i), y_of(*slots[i].reference)))
                             : std::nullopt);
    has_reference = has_reference || slots[i].reference;
    if (slots[i].number) p.circle(x_of(i), y_of(*slots[i].number), 2.5, fill(NUMBER_COLOUR));
  }
  broken_line(p, numbers, std::string("stroke=\"") + NUMBER_COLOUR + "\" stroke-width=\"2\"");
  // Under the axis: a grey band where no observer gave a number, a mark where the number is 0.
  bool missed = false, spotless = false;
  const double axis = TOP + SERIES_HEIGHT;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (!slots[i].number) {
      missed = true;
      p.rect(x_of(i) - slot_width / 2, axis + 2, slot_width, 5, fill(MISSED_COLOUR));
    } else if (*slots[i].number == 0) {
      spotless = true;
      spotless_mark(p, x_of(i), axis - 1);
    }
  }
  // Drawn after the number's line, so the dashes stay visible where the two meet.
  if (has_reference) {
    broken_line(p, references,
                std::string("stroke=\"") + REFERENCE_COLOUR +
                    "\" stroke-width=\"2\" stroke-dasharray=\"6 4\"");
  }
  // At most about 12 labels along the axis.
  const std::size_t every = std::max<std::size_t>(1, (slots.size() + 11) / 12);
  // The step is the slot count over 12, rounded up: 31 slots give (31 + 11) / 12 = 3, so slots 0,
  // 3 and so on to 30 are labelled, eleven in all.
  for (std::size_t i = 0; i < slots.size(); i += every) {
    p.text(x_of(i), TOP + SERIES_HEIGHT + 18, slots[i].label,
           "text-anchor=\"middle\" font-size=\"11\"");
  }
  p.line(LEFT, TOP, LEFT, TOP + SERIES_HEIGHT, "stroke=\"#000000\"");
  p.line(LEFT, TOP + SERIES_HEIGHT, LEFT + SERIES_WIDTH, TOP + SERIES_HEIGHT, "stroke=\"#000000\"");
  p.text(LEFT + SERIES_WIDTH / 2, TOP + SERIES_HEIGHT + 40,
         slots.size() == report.figures.days.size() ? "Day of the month" : "Month",
         "text-anchor=\"middle\" font-size=\"13\"");
  // The legend.
  const double y = 58;
  p.line(LEFT, y - 4, LEFT + 24, y - 4,
         std::string("stroke=\"") + NUMBER_COLOUR + "\" stroke-width=\"2\"");
  p.text(LEFT + 30, y, "Network number", "font-size=\"13\"");
  p.rect(LEFT + 160, y - 10, 24, 12, fill(BAND_COLOUR));
  p.text(LEFT + 190, y, "\u00b1 1 standard deviation", "font-size=\"13\"");
  if (has_reference) {
    p.line(LEFT + 360, y - 4, LEFT + 384, y - 4,
           std::string("stroke=\"") + REFERENCE_COLOUR +
               "\" stroke-width=\"2\" stroke-dasharray=\"6 4\"");
    p.text(LEFT + 390, y, "Reference", "font-size=\"13\"");
  }
  // Below the axis's labels, what its marks say.
  const double below = TOP + SERIES_HEIGHT + 58;
  double x = LEFT;
  if (spotless) {
    spotless_mark(p, x + 6, below - 10);
    p.text(x + 16, below, "spotless (number 0)", "font-size=\"12\"");
    x += 170;
  }
  if (missed) {
    p.rect(x, below - 8, 14, 5, fill(MISSED_COLOUR));
    p.text(x + 20, below, "no observer", "font-size=\"12\"");
  }
}

// Draws one row for each index from observers_by_id. The same index is used in
// report.network.observers and report.figures.observers, so the two lists must run in parallel.
void k_panel(SvgPicture& p, const NetworkReport& report, double k_left) {
  const std::vector<std::size_t> order = observers_by_id(report.network);
  // Starting both ends at 1 keeps the line for k = 1 inside the range, whatever the k's are.
  double low = 1, high = 1;
  const auto widen = [&](const std::optional<KEstimate>& k) {
    if (!k) return;
    low = std::min(low, k->k - k->se.value_or(0));
    high = std::max(high, k->k + k->se.value_or(0));
  };
  for (const ObserverFigures& o : report.figures.observers) {
    widen(o.k);
    widen(o.k_after);
  }
  // The floor of 0.05 keeps high above low, so x_of does not divide by 0: without any k the axis
  // runs from 0.95 to 1.05. With k's from 0.70 to 1.20 it runs from 0.65 to 1.25, and 1 lies 240 *
  // 0.35 / 0.60 = 140 from its left end.
  const double margin = std::max((high - low) * 0.1, 0.05);
  low = std::max(0.0, low - margin);
  high += margin;
  const auto x_of = [&](double k) { return k_left + K_WIDTH * (k - low) / (high - low); };
  const double bottom = TOP + ROW * static_cast<double>(order.size());
  p.text(k_left + K_WIDTH / 2, 58, "k of each observer (\u00b1 standard error)",
         "text-anchor=\"middle\" font-size=\"13\"");
  for (const double k : {low, 1.0, high}) {
    char label[32];
    std::snprintf(label, sizeof label, "%.2f", k);
    p.line(x_of(k), TOP - 6, x_of(k), bottom, "stroke=\"#dddddd\"");
    p.text(x_of(k), bottom + 16, label, "text-anchor=\"middle\" font-size=\"11\"");
  }
  for (std::size_t row = 0; row < order.size(); ++row) {
    const ObserverFigures& o = report.figures.observers[order[row]];
    const double y = TOP + ROW * (row + 0.5);
    p.text(k_left - 8, y + 4, cp437_to_utf8(report.network.observers[order[row]].id),
           "text-anchor=\"end\" font-size=\"11\"");
    // Without a standard error the bar has no length and the dot alone shows.
    const auto mark = [&](const std::optional<KEstimate>& k, const char* colour, double shift) {
      if (!k) return;
      const double se = k->se.value_or(0);
      p.line(x_of(k->k - se), y + shift, x_of(k->k + se), y + shift,
             std::string("stroke=\"") + colour + "\" stroke-width=\"1.5\"");
      p.circle(x_of(k->k), y + shift, 3, fill(colour));
    };
    const char* colour = o.counted ? NUMBER_COLOUR : "#999999";
    // With a second k the two marks move 3 up and 3 down from the row's middle, so that their dots
    // do not cover each other.
    mark(o.k, colour, o.k_after ? -3 : 0);
    mark(o.k_after, AFTER_COLOUR, 3);
  }
  p.line(k_left, bottom, k_left + K_WIDTH, bottom, "stroke=\"#000000\"");
  if (std::any_of(report.figures.observers.begin(), report.figures.observers.end(),
                  [](const ObserverFigures& o) { return o.k_after.has_value(); })) {
    p.circle(k_left, bottom + 34, 3, fill(AFTER_COLOUR));
    p.text(k_left + 8, bottom + 38, "k after a drifting observer's change point",
           "font-size=\"11\"");
  }
}

}  // namespace

std::string network_svg(const NetworkReport& report, bool standalone, NetworkPanels panels) {
  // The k's panel grows with the observers: 20 rows need 80 + 320 + 60 = 460, more than the
  // number's 450, so from 20 observers on it sets the height of the joint picture.
  const double rows = ROW * static_cast<double>(report.network.observers.size());
  const double number_height = TOP + SERIES_HEIGHT + 70, ks_height = TOP + rows + 60;
  const int width = panels == NetworkPanels::Both     ? WIDTH
                    : panels == NetworkPanels::Number ? NUMBER_WIDTH
                                                      : KS_WIDTH;
  const int height =
      static_cast<int>(panels == NetworkPanels::Both     ? std::max(number_height, ks_height)
                       : panels == NetworkPanels::Number ? number_height
                                                         : ks_height);
  SvgPicture p;
  // The white ground must come first, or it would cover the panels.
  p.rect(0, 0, width, height, "fill=\"#ffffff\"");
  if (panels != NetworkPanels::Ks) {
    const NetworkFigures& figures = report.figures;
    // front() and back() need at least one month in the figures.
    std::string title = "Network number, " + month_code(figures.months.front().month);
    if (figures.months.size() > 1) title += " to " + month_code(figures.months.back().month);
    title += " (k: " + std::string(k_method_name(figures.method)) + ")";
    p.text(width / 2.0, 28, title, "text-anchor=\"middle\" font-size=\"18\" font-weight=\"bold\"");
    series_panel(p, report);
  }
  if (panels != NetworkPanels::Number) {
    k_panel(p, report, panels == NetworkPanels::Both ? K_LEFT : KS_LEFT);
  }
  return p.document(width, height, standalone);
}

}  // namespace spotentry::analysis
