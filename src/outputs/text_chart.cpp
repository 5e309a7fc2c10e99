#include "outputs/text_chart.h"

#include <langinfo.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "common/text.h"

namespace spotentry::analysis {

namespace {

constexpr int WIDTH = 80;
constexpr int LABEL_WIDTH = 6;                 // the scale's numbers, left of the axis
constexpr std::size_t MAX_LABEL_COLUMNS = 24;  // of a monthly chart's row

// The glyphs of one character set.
struct Glyphs {
  const char* full;
  const char* const* eighths;  // 1 to 7 eighths of a cell; null: whole cells only
  const char* mean_across;     // the mean line through the empty cells of its row
  const char* mean_down;       // the mean mark down the rows of a monthly chart
  const char* axis;
  const char* tick;
  const char* corner;
  const char* rule;
  const char* mean_on_axis;
  const char* reference;     // the reference's value in its slot
  const char* smoothed;      // the 13-month smoothed mean of a month
  const char* not_observed;  // on the axis under a day (or month) with no R
};

constexpr const char* LOWER_EIGHTHS[8] = {"", "▁", "▂", "▃", "▄", "▅", "▆", "▇"};
constexpr const char* LEFT_EIGHTHS[8] = {"", "▏", "▎", "▍", "▌", "▋", "▊", "▉"};

Glyphs upright_glyphs(bool utf8) {
  if (utf8) return {"█", LOWER_EIGHTHS, "─", "┊", "│", "┤", "└", "─", "┴", "○", "◆", "·"};
  return {"#", nullptr, "-", ":", "|", "+", "+", "-", "+", "o", "*", "."};
}

Glyphs sideways_glyphs(bool utf8) {
  Glyphs glyphs = upright_glyphs(utf8);
  if (utf8) glyphs.eighths = LEFT_EIGHTHS;
  return glyphs;
}

std::string one_decimal(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

// A scale number: whole numbers without decimals.
std::string scale_number(double value) {
  char text[32];
  if (std::fabs(value - std::round(value)) < 1e-9) {
    std::snprintf(text, sizeof text, "%.0f", value);
  } else {
    std::snprintf(text, sizeof text, "%g", value);
  }
  return text;
}

std::string right_aligned(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// How many eighths of a cell a value fills on a bar of `cells` cells for the scale's top; a
// value above 0 always shows at least one eighth.
int eighths_of(double value, double top, int cells) {
  const int eighths = static_cast<int>(std::lround(value / top * cells * 8));
  return value > 0 ? std::max(eighths, 1) : eighths;
}

// Cell `index` (from 1) of a bar `eighths` long: full, partial or empty ("").
std::string bar_cell(int eighths, int index, const Glyphs& glyphs) {
  if (glyphs.eighths) {
    if (eighths >= index * 8) return glyphs.full;
    const int part = eighths - (index - 1) * 8;
    return part > 0 ? glyphs.eighths[part] : "";
  }
  const int cells = (eighths + 4) / 8;
  if (index <= cells) return glyphs.full;
  return index == 1 && eighths > 0 ? "." : "";  // a value too small for a whole cell
}

// The columns UTF-8 text takes: one per character.
std::size_t columns_of(const std::string& text) {
  std::size_t columns = 0;
  for (const char c : text) columns += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return columns;
}

// The text cut or filled with blanks to `width` columns, never inside a character.
std::string fitted(const std::string& text, std::size_t width) {
  std::string result;
  std::size_t columns = 0;
  for (const char c : text) {
    const bool starts_character = (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    if (starts_character && columns++ == width) break;
    result += c;
  }
  return result + std::string(width - std::min(width, columns), ' ');
}

// The row (from 1) of a daily chart that a value above 0 reaches; 0 for 0.
int row_of(double value, double top, int rows) {
  if (!(value > 0)) return 0;
  return std::clamp(static_cast<int>(std::ceil(value / top * rows - 1e-9)), 1, rows);
}

// The cell (from 1) of a monthly chart's row that a value above 0 reaches; 0 for 0.
int cell_of(double value, double top, int cells) {
  if (!(value > 0)) return 0;
  return std::clamp(static_cast<int>(std::lround(value / top * cells)), 1, cells);
}

std::string join(const std::vector<std::string>& cells) {
  std::string text;
  for (const auto& cell : cells) text += cell;
  return text;
}

// The legend's line: `start`, then the items and k by its method ("  0 spotless day (R = 0)
// . not observed  o reference  k 1.817 (geometric)"); nothing when it has nothing to say.
std::string legend_line(std::string start, std::vector<std::string> items,
                        const ChartSeries& series) {
  if (series.k) {
    char k[64];
    std::snprintf(k, sizeof k, "k %.3f (%s)", series.k->k, k_method_name(series.k->method).data());
    items.push_back(k);
  }
  for (const std::string& item : items) start += "  " + item;
  start = trim_right(start);
  return start.empty() ? "" : start + "\n";
}

}  // namespace

std::string daily_text_chart(const ChartSeries& series, bool utf8) {
  const Glyphs glyphs = upright_glyphs(utf8);
  const int slots = static_cast<int>(series.values.size());
  const int slot_width = slots * 2 <= WIDTH - LABEL_WIDTH - 12 ? 2 : 1;
  const ChartScale scale = chart_scale(highest_value(series));
  const int steps = static_cast<int>(std::lround(scale.top / scale.step));
  // Rows of the chart: a whole number of rows per step, about ten in all.
  const int rows_per_step = std::max(1, (10 + steps - 1) / steps);
  const int rows = steps * rows_per_step;
  const int mean_row = series.mean ? std::max(1, row_of(*series.mean, scale.top, rows)) : 0;
  const auto reference_row = [&](int slot) {
    if (static_cast<std::size_t>(slot) >= series.reference.size() || !series.reference[slot]) {
      return 0;
    }
    return row_of(*series.reference[slot], scale.top, rows);
  };

  std::string text = series.title + "\n";
  for (int row = rows; row >= 1; --row) {
    const bool tick = row % rows_per_step == 0;
    std::vector<std::string> cells;
    cells.push_back(right_aligned(tick ? scale_number(scale.top * row / rows) : "", LABEL_WIDTH));
    cells.push_back(tick ? glyphs.tick : glyphs.axis);
    for (int slot = 0; slot < slots; ++slot) {
      const std::optional<double>& value = series.values[slot];
      std::string cell = value ? bar_cell(eighths_of(*value, scale.top, rows), row, glyphs) : "";
      // The reference stands beside the bar; in one-column slots over it.
      const bool reference_here = reference_row(slot) == row;
      for (int column = 0; column < slot_width; ++column) {
        const bool bar_column = column == slot_width - 1;
        if (reference_here && column == 0) {
          cells.push_back(glyphs.reference);
        } else if (bar_column && !cell.empty()) {
          cells.push_back(cell);
        } else {
          cells.push_back(row == mean_row ? glyphs.mean_across : " ");
        }
      }
    }
    if (row == mean_row) cells.push_back(" mean " + one_decimal(*series.mean));
    text += trim_right(join(cells)) + "\n";
  }
  // The axis tells a spotless day (a 0 under its place) from a day not observed (a dot).
  std::vector<std::string> axis{right_aligned("0", LABEL_WIDTH), glyphs.corner};
  bool any_spotless = false, any_not_observed = false;
  for (int slot = 0; slot < slots; ++slot) {
    const std::optional<double>& value = series.values[slot];
    for (int column = 0; column < slot_width; ++column) {
      const bool bar_column = column == slot_width - 1;
      if (bar_column && value && *value == 0) {
        axis.push_back("0");
        any_spotless = true;
      } else if (bar_column && !value) {
        axis.push_back(glyphs.not_observed);
        any_not_observed = true;
      } else {
        axis.push_back(glyphs.rule);
      }
    }
  }
  text += join(axis) + "\n";

  // The slot labels (the first and every fifth), each ending under its bar.
  std::string labels(LABEL_WIDTH + 1, ' ');
  for (int slot = 0; slot < slots; ++slot) {
    const std::string& label = series.x_labels[slot];
    if (!(slot == 0 || (slot + 1) % 5 == 0)) continue;
    const std::size_t end = LABEL_WIDTH + 1 + (slot + 1) * slot_width;
    if (label.size() > end - LABEL_WIDTH - 1) continue;
    const std::size_t start = end - label.size();
    if (start < labels.size() + (slot == 0 ? 0 : 1)) continue;
    labels.append(start - labels.size(), ' ');
    labels += label;
  }
  text += labels + "\n";
  std::vector<std::string> legend;
  if (any_spotless) legend.push_back("0 spotless day (R = 0)");
  if (any_not_observed) legend.push_back(std::string(glyphs.not_observed) + " not observed");
  if (!series.reference.empty()) legend.push_back(std::string(glyphs.reference) + " reference");
  return text + legend_line(std::string(LABEL_WIDTH - 2, ' '), legend, series);
}

std::string monthly_text_chart(const ChartSeries& series, bool utf8) {
  const Glyphs glyphs = sideways_glyphs(utf8);
  std::size_t label_width = 0;
  for (const auto& label : series.x_labels) {
    label_width = std::max(label_width, std::min(columns_of(label), MAX_LABEL_COLUMNS));
  }
  constexpr int VALUE_WIDTH = 8;
  const int cells = std::max(10, WIDTH - static_cast<int>(label_width) - 2 - VALUE_WIDTH);
  const ChartScale scale = chart_scale(highest_value(series));
  const int mean_cell = series.mean ? std::max(1, cell_of(*series.mean, scale.top, cells)) : 0;
  const auto mark_cell = [&](const std::vector<std::optional<double>>& marks, std::size_t slot) {
    return slot < marks.size() && marks[slot] ? cell_of(*marks[slot], scale.top, cells) : 0;
  };

  std::string text = series.title + "\n";
  for (std::size_t slot = 0; slot < series.values.size(); ++slot) {
    const std::optional<double>& value = series.values[slot];
    const std::string label = fitted(series.x_labels[slot], label_width);
    std::vector<std::string> line{label, " ", glyphs.axis};
    const int eighths = value ? eighths_of(*value, scale.top, cells) : 0;
    const int reference_cell = mark_cell(series.reference, slot);
    const int smoothed_cell = mark_cell(series.smoothed, slot);
    for (int cell = 1; cell <= cells; ++cell) {
      std::string glyph = bar_cell(eighths, cell, glyphs);
      if (cell == 1 && glyph.empty() && value && *value == 0) glyph = "0";  // a spotless month
      if (cell == 1 && !value) glyph = glyphs.not_observed;
      if (glyph.empty()) glyph = cell == mean_cell ? glyphs.mean_down : " ";
      if (cell == smoothed_cell) glyph = glyphs.smoothed;
      if (cell == reference_cell) glyph = glyphs.reference;
      line.push_back(glyph);
    }
    line.push_back(right_aligned(value ? one_decimal(*value) : "-", VALUE_WIDTH));
    text += join(line) + "\n";
  }
  // The axis shows the mean's place too, for when the bars cover it.
  std::vector<std::string> axis{std::string(label_width + 1, ' '), glyphs.corner};
  for (int cell = 1; cell <= cells; ++cell) {
    axis.push_back(cell == mean_cell ? glyphs.mean_on_axis : glyphs.rule);
  }
  text += join(axis) + "\n";
  const std::string top = scale_number(scale.top);
  std::string scale_line = std::string(label_width + 1, ' ') + "0";
  scale_line += std::string(std::max<std::size_t>(1, cells + 1 - top.size() - 1), ' ') + top;
  text += scale_line + "\n";
  std::string legend = std::string(label_width + 2, ' ');
  if (series.mean) legend += std::string(glyphs.mean_down) + " mean " + one_decimal(*series.mean);
  std::vector<std::string> items;
  if (std::any_of(series.values.begin(), series.values.end(),
                  [](const std::optional<double>& value) { return !value; })) {
    items.push_back(std::string(glyphs.not_observed) + " no R");
  }
  if (!series.reference.empty()) items.push_back(std::string(glyphs.reference) + " reference");
  if (!series.smoothed.empty())
    items.push_back(std::string(glyphs.smoothed) + " 13-month smoothed");
  return text + legend_line(legend, items, series);
}

bool locale_is_utf8() {
  std::setlocale(LC_CTYPE, "");
  const char* codeset = nl_langinfo(CODESET);
  return codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

}  // namespace spotentry::analysis
