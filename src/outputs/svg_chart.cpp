#include "outputs/svg_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "common/utf8.h"
#include "outputs/summary_text.h"
#include "outputs/svg_picture.h"

namespace spotentry::analysis {

namespace {

constexpr double LEFT = 70, RIGHT = 20, TOP = 100, BOTTOM = 70;
// Labels turned to fit (months) reach further down: the axis's title goes below them.
constexpr double TURNED_BOTTOM = BOTTOM + 24;
constexpr double PLOT_WIDTH = SVG_WIDTH - LEFT - RIGHT;
constexpr double LEGEND_CHARACTER_WIDTH = 7.5;  // about, for a 13-pixel sans-serif
constexpr double TITLE_MARGIN = 16;
constexpr const char* BAR_COLOUR = "#4a7ebb";
constexpr const char* REFERENCE_COLOUR = "#e67e22";
constexpr const char* MEAN_COLOUR = "#c0392b";
constexpr const char* SMOOTHED_COLOUR = "#27ae60";
constexpr const char* NOT_OBSERVED_COLOUR = "#b8b8b8";

std::string scale_label(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

// About how wide a character of a bold sans-serif is, in ems (rather more than less).
double bold_width(char32_t c) {
  if (c == 'W' || c == 'M' || c == 'm' || c == 'w') return 1.05;
  if (c == ' ' || c == ',' || c == '.' || c == 'i' || c == 'l' || c == 'j') return 0.4;
  if (c >= 'a' && c <= 'z') return 0.68;
  if (c >= '0' && c <= '9') return 0.72;
  return 0.82;  // capitals and the rest
}

// The title in bold 18 pixels, or, when it would run past the picture's edges (several
// observers' names), as much smaller as it needs to fit (textLength holds it exactly where a
// renderer takes it).
std::string title_style(const std::string& title) {
  double ems = 0;
  for (std::string_view rest = title; !rest.empty();) {
    const Utf8Character c = read_utf8(rest);
    ems += bold_width(c.status == Utf8Character::Status::WHOLE ? c.code_point : U'?');
    rest.remove_prefix(std::max<std::size_t>(1, c.length));
  }
  const double width = SVG_WIDTH - 2 * TITLE_MARGIN;
  std::string style = "text-anchor=\"middle\" font-weight=\"bold\" font-size=\"";
  if (ems * 18 <= width) return style + "18\"";
  return style + svg_number(std::max(8.0, width / ems)) + "\" textLength=\"" + svg_number(width) +
         "\" lengthAdjust=\"spacingAndGlyphs\"";
}

}  // namespace

std::string svg_chart(const ChartSeries& series) {
  const ChartScale scale = chart_scale(highest_value(series));
  const std::size_t slots = series.values.size();
  const double slot_width = PLOT_WIDTH / static_cast<double>(slots ? slots : 1);
  // Long labels (months) are turned when crowded, and every fifth shown when more so.
  const bool crowded = slot_width < 14;
  const bool turned = !crowded && slot_width < 60 &&
                      std::any_of(series.x_labels.begin(), series.x_labels.end(),
                                  [](const std::string& label) { return label.size() > 2; });
  const double plot_height = SVG_HEIGHT - TOP - (turned ? TURNED_BOTTOM : BOTTOM);
  const auto x_of = [&](std::size_t slot) { return LEFT + (slot + 0.5) * slot_width; };
  const auto y_of = [&](double value) { return TOP + plot_height * (1 - value / scale.top); };
  SvgPicture p;
  p.rect(0, 0, SVG_WIDTH, SVG_HEIGHT, "fill=\"#ffffff\"");
  p.text(SVG_WIDTH / 2.0, 26, series.title, title_style(series.title));

  // A slot without R (a day not observed, a month without R) is a light band under the axis.
  bool any_spotless = false, any_not_observed = false;
  for (std::size_t slot = 0; slot < slots; ++slot) {
    if (series.values[slot]) continue;
    any_not_observed = true;
    p.rect(LEFT + (slot + 0.1) * slot_width, TOP + plot_height + 1, slot_width * 0.8, 5,
           std::string("class=\"not-observed\" fill=\"") + NOT_OBSERVED_COLOUR + "\"");
  }

  // The scale: a grid line and a number at every step.
  const int steps = static_cast<int>(std::lround(scale.top / scale.step));
  for (int step = 0; step <= steps; ++step) {
    const double y = y_of(step * scale.step);
    p.line(LEFT, y, LEFT + PLOT_WIDTH, y, "stroke=\"#dddddd\"");
    p.text(LEFT - 8, y + 4, scale_label(step * scale.step), "text-anchor=\"end\" font-size=\"12\"");
  }

  // The observer's bars and the slot labels.
  std::vector<double> spotless_marks;  // drawn over the axis, after it
  for (std::size_t slot = 0; slot < slots; ++slot) {
    if (const auto& value = series.values[slot]; value && *value > 0) {
      p.rect(x_of(slot) - slot_width * 0.35, y_of(*value), slot_width * 0.7,
             TOP + plot_height - y_of(*value), std::string("fill=\"") + BAR_COLOUR + "\"");
    }
    if (const auto& value = series.values[slot]; value && *value == 0) {
      any_spotless = true;
      spotless_marks.push_back(x_of(slot));
    }
    const std::string& label = series.x_labels[slot];
    const bool short_label = label.size() <= 2;
    if (crowded && (slot + 1) % 5 != 0 && slot != 0) continue;
    const double y = TOP + plot_height + 18;
    if (short_label || !turned) {
      p.text(x_of(slot), y, label, "text-anchor=\"middle\" font-size=\"11\"");
    } else {
      p.text(x_of(slot), y, label,
             "text-anchor=\"end\" font-size=\"11\" transform=\"rotate(-40 " +
                 svg_number(x_of(slot)) + " " + svg_number(y) + ")\"");
    }
  }

  // The reference: a line through the slots that have it, broken where one is missing.
  bool has_reference = false;
  std::string path;
  const auto end_path = [&] {
    if (!path.empty()) {
      p.add("<polyline points=\"" + path + "\" fill=\"none\" stroke=\"" + REFERENCE_COLOUR +
            "\" stroke-width=\"2\"/>");
    }
    path.clear();
  };
  for (std::size_t slot = 0; slot < series.reference.size(); ++slot) {
    const auto& value = series.reference[slot];
    if (!value) {
      end_path();
      continue;
    }
    has_reference = true;
    path += (path.empty() ? "" : " ") + svg_number(x_of(slot)) + "," + svg_number(y_of(*value));
    p.add("<circle cx=\"" + svg_number(x_of(slot)) + "\" cy=\"" + svg_number(y_of(*value)) +
          "\" r=\"3\" fill=\"" + REFERENCE_COLOUR + "\"/>");
  }
  end_path();

  // The 13-month smoothed mean: a line through the months that have it.
  std::string smoothed_path;
  for (std::size_t slot = 0; slot < series.smoothed.size(); ++slot) {
    if (!series.smoothed[slot]) continue;
    smoothed_path += (smoothed_path.empty() ? "" : " ") + svg_number(x_of(slot)) + "," +
                     svg_number(y_of(*series.smoothed[slot]));
  }
  const std::string smoothed_style =
      std::string("fill=\"none\" stroke=\"") + SMOOTHED_COLOUR + "\" stroke-width=\"3\"";
  if (!smoothed_path.empty()) {
    p.add("<polyline class=\"smoothed\" points=\"" + smoothed_path + "\" " + smoothed_style + "/>");
  }

  const std::string mean_style =
      std::string("stroke=\"") + MEAN_COLOUR + "\" stroke-width=\"2\" stroke-dasharray=\"8 5\"";
  if (series.mean)
    p.line(LEFT, y_of(*series.mean), LEFT + PLOT_WIDTH, y_of(*series.mean), mean_style);

  // The axes, their titles and the legend.
  p.line(LEFT, TOP, LEFT, TOP + plot_height, "stroke=\"#000000\"");
  p.line(LEFT, TOP + plot_height, LEFT + PLOT_WIDTH, TOP + plot_height, "stroke=\"#000000\"");
  p.text(LEFT + PLOT_WIDTH / 2, SVG_HEIGHT - 12, series.x_title,
         "text-anchor=\"middle\" font-size=\"13\"");
  p.text(22, TOP + plot_height / 2, "R",
         "text-anchor=\"middle\" font-size=\"13\" transform=\"rotate(-90 22 " +
             svg_number(TOP + plot_height / 2) + ")\"");
  // A spotless slot: a ring on the axis, where its bar would stand.
  const std::string ring_style =
      std::string("r=\"4\" fill=\"#ffffff\" stroke=\"") + BAR_COLOUR + "\" stroke-width=\"2\"";
  for (const double mark : spotless_marks) {
    p.add("<circle class=\"spotless\" cx=\"" + svg_number(mark) + "\" cy=\"" +
          svg_number(TOP + plot_height) + "\" " + ring_style + "/>");
  }

  double x = LEFT;
  double y = 68;
  p.rect(x, y - 10, 14, 12, std::string("fill=\"") + BAR_COLOUR + "\"");
  p.text(x + 20, y, series.bar_name, "font-size=\"13\"");
  x += std::max(240.0, 20 + LEGEND_CHARACTER_WIDTH * series.bar_name.size() + 40);
  if (has_reference) {
    p.line(x, y - 4, x + 24, y - 4,
           std::string("stroke=\"") + REFERENCE_COLOUR + "\" stroke-width=\"2\"");
    p.add("<circle cx=\"" + svg_number(x + 12) + "\" cy=\"" + svg_number(y - 4) +
          "\" r=\"3\" fill=\"" + REFERENCE_COLOUR + "\"/>");
    p.text(x + 30, y, "Reference sunspot number", "font-size=\"13\"");
    x += 240;
  }
  if (series.mean) {
    char mean_text[48];
    std::snprintf(mean_text, sizeof mean_text, "Mean R %.1f", *series.mean);
    p.line(x, y - 4, x + 24, y - 4, mean_style);
    p.text(x + 30, y, mean_text, "font-size=\"13\"");
  }

  // The second row: what the marks mean and the smoothed line; k with its method.
  x = LEFT;
  y = 88;
  const auto next = [&](const std::string& text) {
    x += 30 + LEGEND_CHARACTER_WIDTH * static_cast<double>(text.size()) + 20;
  };
  if (any_spotless) {
    p.add("<circle cx=\"" + svg_number(x + 12) + "\" cy=\"" + svg_number(y - 4) + "\" " +
          ring_style + "/>");
    const std::string text = "Spotless " + series.slot_name + " (R = 0)";
    p.text(x + 30, y, text, "font-size=\"13\"");
    next(text);
  }
  if (any_not_observed) {
    p.rect(x + 2, y - 6, 20, 5, std::string("fill=\"") + NOT_OBSERVED_COLOUR + "\"");
    const std::string text = series.slot_name == "day" ? "Not observed" : "No R";
    p.text(x + 30, y, text, "font-size=\"13\"");
    next(text);
  }
  if (!smoothed_path.empty()) {
    p.line(x, y - 4, x + 24, y - 4, smoothed_style);
    const std::string text = "13-month smoothed mean";
    p.text(x + 30, y, text, "font-size=\"13\"");
    next(text);
  }
  if (series.k) {
    char k[128];
    if (series.k->se) {
      std::snprintf(k, sizeof k, "k = %.3f \u00b1 %.3f (%s, %d %ss)", series.k->k, *series.k->se,
                    k_method_text(series.k->method).c_str(), series.k->days, series.k_unit.c_str());
    } else {
      std::snprintf(k, sizeof k, "k = %.3f (%s, %d %s)", series.k->k,
                    k_method_text(series.k->method).c_str(), series.k->days, series.k_unit.c_str());
    }
    // Under the title, where it has the whole width.
    p.text(SVG_WIDTH / 2.0, 46, k, "class=\"k\" text-anchor=\"middle\" font-size=\"13\"");
  }

  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
         std::to_string(SVG_WIDTH) + "\" height=\"" + std::to_string(SVG_HEIGHT) +
         "\" viewBox=\"0 0 " + std::to_string(SVG_WIDTH) + " " + std::to_string(SVG_HEIGHT) +
         "\" font-family=\"sans-serif\">\n" + p.body() + "</svg>\n";
}

}  // namespace spotentry::analysis
