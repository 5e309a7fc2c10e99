#include "outputs/svg_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "outputs/svg_picture.h"

namespace spotentry::analysis {

namespace {

constexpr double LEFT = 70, RIGHT = 20, TOP = 80, BOTTOM = 70;
constexpr double PLOT_WIDTH = SVG_WIDTH - LEFT - RIGHT;
constexpr double PLOT_HEIGHT = SVG_HEIGHT - TOP - BOTTOM;
constexpr double LEGEND_CHARACTER_WIDTH = 7.5;  // about, for a 13-pixel sans-serif
constexpr const char* BAR_COLOUR = "#4a7ebb";
constexpr const char* REFERENCE_COLOUR = "#e67e22";
constexpr const char* MEAN_COLOUR = "#c0392b";

std::string scale_label(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

}  // namespace

std::string svg_chart(const ChartSeries& series) {
  const ChartScale scale = chart_scale(highest_value(series));
  const std::size_t slots = series.values.size();
  const double slot_width = PLOT_WIDTH / static_cast<double>(slots ? slots : 1);
  const auto x_of = [&](std::size_t slot) { return LEFT + (slot + 0.5) * slot_width; };
  const auto y_of = [&](double value) { return TOP + PLOT_HEIGHT * (1 - value / scale.top); };
  SvgPicture p;
  p.rect(0, 0, SVG_WIDTH, SVG_HEIGHT, "fill=\"#ffffff\"");
  p.text(SVG_WIDTH / 2.0, 30, series.title,
         "text-anchor=\"middle\" font-size=\"18\" font-weight=\"bold\"");

  // The scale: a grid line and a number at every step.
  const int steps = static_cast<int>(std::lround(scale.top / scale.step));
  for (int step = 0; step <= steps; ++step) {
    const double y = y_of(step * scale.step);
    p.line(LEFT, y, LEFT + PLOT_WIDTH, y, "stroke=\"#dddddd\"");
    p.text(LEFT - 8, y + 4, scale_label(step * scale.step), "text-anchor=\"end\" font-size=\"12\"");
  }

  // The observer's bars and the slot labels; long labels (months) are turned when crowded.
  const bool crowded = slot_width < 14;
  const bool turned = !crowded && slot_width < 60;
  for (std::size_t slot = 0; slot < slots; ++slot) {
    if (const auto& value = series.values[slot]; value && *value > 0) {
      p.rect(x_of(slot) - slot_width * 0.35, y_of(*value), slot_width * 0.7,
             TOP + PLOT_HEIGHT - y_of(*value), std::string("fill=\"") + BAR_COLOUR + "\"");
    }
    const std::string& label = series.x_labels[slot];
    const bool short_label = label.size() <= 2;
    if (crowded && (slot + 1) % 5 != 0 && slot != 0) continue;
    const double y = TOP + PLOT_HEIGHT + 16;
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

  const std::string mean_style =
      std::string("stroke=\"") + MEAN_COLOUR + "\" stroke-width=\"2\" stroke-dasharray=\"8 5\"";
  if (series.mean)
    p.line(LEFT, y_of(*series.mean), LEFT + PLOT_WIDTH, y_of(*series.mean), mean_style);

  // The axes, their titles and the legend.
  p.line(LEFT, TOP, LEFT, TOP + PLOT_HEIGHT, "stroke=\"#000000\"");
  p.line(LEFT, TOP + PLOT_HEIGHT, LEFT + PLOT_WIDTH, TOP + PLOT_HEIGHT, "stroke=\"#000000\"");
  p.text(LEFT + PLOT_WIDTH / 2, SVG_HEIGHT - 12, series.x_title,
         "text-anchor=\"middle\" font-size=\"13\"");
  p.text(22, TOP + PLOT_HEIGHT / 2, "R",
         "text-anchor=\"middle\" font-size=\"13\" transform=\"rotate(-90 22 " +
             svg_number(TOP + PLOT_HEIGHT / 2) + ")\"");
  double x = LEFT;
  const double y = 56;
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

  return p.document(SVG_WIDTH, SVG_HEIGHT, true);
}

}  // namespace spotentry::analysis
