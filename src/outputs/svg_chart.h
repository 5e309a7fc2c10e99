// A chart of relative numbers as an SVG picture: slots on the x axis, R on the y axis with a
// scale, the observer's bars, the reference as a line with points, the mean as a dashed line,
// a title and a legend.
#pragma once

#include <string>

#include "figures/chart_series.h"
#include "outputs/svg_picture.h"

namespace spotentry::analysis {

inline constexpr int SVG_WIDTH = 800;
inline constexpr int SVG_HEIGHT = 450;

// The whole document; text of the series is UTF-8 and is escaped here.
std::string svg_chart(const ChartSeries& series);

}  // namespace spotentry::analysis
