// The chart as a real SVG renderer draws it.
#include "outputs/svg_chart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "commands/png_image.h"
#include "support/temp_dir.h"

namespace spotentry::analysis {
namespace {

using testing::PngImage;
using testing::read_png;

class SvgChart : public testing::InTempDir {
 protected:
  // The picture as rsvg-convert renders it.
  PngImage rendered(const std::string& svg, const std::string& name) {
    write_file(dir() / (name + ".svg"), svg);
    const std::string command = "cd '" + dir().string() + "' && rsvg-convert " + name + ".svg -o " +
                                name + ".png 2>render.txt";
    EXPECT_EQ(std::system(command.c_str()), 0) << read_file(dir() / "render.txt");
    std::optional<PngImage> image = read_png((dir() / (name + ".png")).string());
    EXPECT_TRUE(image.has_value());
    return image.value_or(PngImage{});
  }
  // A pixel drawn darker than light grey.
  static bool ink(const PngImage& image, long x, long y) {
    if (x < 0 || y < 0 || x >= long(image.width) || y >= long(image.height)) return false;
    const std::uint8_t* pixel = &image.rgba[(std::size_t(y) * image.width + std::size_t(x)) * 4];
    return pixel[0] < 200 || pixel[1] < 200 || pixel[2] < 200;
  }
};

// Two years of months: their labels are turned, and reach further down than flat ones. The
// x axis's title is drawn where none of them is: every pixel it adds is 3 pixels or more from
// anything the chart draws without it.
TEST_F(SvgChart, TheAxisTitleKeepsClearOfTurnedMonthLabels) {
  ASSERT_EQ(std::system("command -v rsvg-convert >/dev/null"), 0)
      << "rsvg-convert is missing: scripts/ensure-deps.sh test installs it";
  ChartSeries series;
  series.title = "Monthly mean R";
  series.x_title = "Month";
  series.bar_name = "Monthly mean R";
  series.slot_name = "month";
  for (int m = 0; m < 24; ++m) {
    char label[8];
    std::snprintf(label, sizeof label, "%d-%02d", 1990 + m / 12, 1 + m % 12);
    series.x_labels.push_back(label);
    series.values.push_back(100.0 + m);
  }
  const std::string svg = svg_chart(series);
  const std::string title = ">Month</text>";
  ASSERT_NE(svg.find(title), std::string::npos);
  std::string without = svg;
  without.replace(without.find(title), title.size(), "></text>");
  const PngImage with_title = rendered(svg, "with"), bare = rendered(without, "without");
  ASSERT_EQ(with_title.rgba.size(), bare.rgba.size());
  std::size_t title_pixels = 0, crowded = 0;
  for (long y = 0; y < long(bare.height); ++y) {
    for (long x = 0; x < long(bare.width); ++x) {
      if (!ink(with_title, x, y) || ink(bare, x, y)) continue;
      ++title_pixels;
      bool near = false;
      for (long dy = -3; dy <= 3 && !near; ++dy) {
        for (long dx = -3; dx <= 3 && !near; ++dx) near = ink(bare, x + dx, y + dy);
      }
      crowded += near;
    }
  }
  EXPECT_GT(title_pixels, 30u);  // the title is drawn at all
  EXPECT_EQ(crowded, 0u) << "of " << title_pixels << " pixels of the title";
}

// A title longer than the picture is wide (several observers, two months' names) is drawn
// whole: its first and last letters stand clear of the picture's edges.
TEST_F(SvgChart, ALongTitleStaysInsideThePicture) {
  ASSERT_EQ(std::system("command -v rsvg-convert >/dev/null"), 0)
      << "rsvg-convert is missing: scripts/ensure-deps.sh test installs it";
  for (const std::string title :
       {"Monthly mean R of AAAA, BBBB, JDOE, JD\u00c4E, JANUARY 2025 to NOVEMBER 2026",
        "Monthly mean R of MWMW, WOMW, MMMM, WWWW, JANUARY 2025 to NOVEMBER 2026",
        "Monthly mean R of Dr Wilhelmina Mawson-Whitmore, Margaret Wood, 2025-01 to 2026-11"}) {
    ChartSeries series;
    series.title = title;
    series.x_title = "Month";
    series.bar_name = "Monthly mean R";
    series.slot_name = "month";
    series.x_labels = {"2025-01", "2025-02"};
    series.values = {50.0, 60.0};
    const PngImage image = rendered(svg_chart(series), "long");
    long left = long(image.width), right = -1;
    for (long y = 4; y < 32; ++y) {  // the title's row, above the k and the legend
      for (long x = 0; x < long(image.width); ++x) {
        if (!ink(image, x, y)) continue;
        left = std::min(left, x);
        right = std::max(right, x);
      }
    }
    EXPECT_GE(left, 8) << title;
    EXPECT_LE(right, long(image.width) - 9) << title;
    EXPECT_GT(right - left, 300) << title;  // drawn, and not shrunk to nothing
  }
}

}  // namespace
}  // namespace spotentry::analysis
