// The network's web page, written by the real program: valid HTML5 by tidy, loaded from the file
// system by headless Chromium at a desktop's and a phone's size, what it shows and what it keeps
// out, and the files it will not write over.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "commands/png_image.h"
#include "support/command_run.h"
#include "support/network_reports.h"

namespace spotentry::testing {
namespace {

constexpr MonthKey MARCH{1996, 3};
const std::string NASTY_NAME = "<script>alert(1)</script> & Co";

class NetworkPage : public CommandRun {
 protected:
  void SetUp() override {
    CommandRun::SetUp();
    write_file("AA.RAW", network_report("AA", "Ann", MARCH, {{1, 50}, {2, 25}, {3, 40}}));
    write_file("BB.RAW", network_report("BB", NASTY_NAME, MARCH, {{1, 100}, {2, 50}}));
    write_file("CC.RAW", network_report("CC", "Cy", MARCH, {{1, 200}, {2, 100}, {3, 100}}));
    write_file("SN.csv",
               "1996;03;01;1996.165;100;5.0;20;1\n"
               "1996;03;02;1996.168; 50;5.0;20;1\n"
               "1996;03;03;1996.171; 80;5.0;20;1\n");
  }

  std::string make_page(const std::string& options = "") {
    const Outcome outcome = run("network --min-days 1 --reference SN.csv --html page.html " +
                                options + " AA.RAW BB.RAW CC.RAW");
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    return read_file("page.html");
  }

  // Runs headless Chromium on the page with `what` (--screenshot=FILE or --dump-dom); its
  // standard output, or a failure with its reason.
  std::string chromium(const std::string& what, const std::string& window = "1280,900") {
    const std::string profile = (dir() / "chromium-profile").string();
    std::filesystem::remove_all(profile);
    const std::string command =
        std::string("timeout 120 chromium --headless ") + (geteuid() == 0 ? "--no-sandbox " : "") +
        "--disable-gpu --disable-quic --no-first-run --disable-background-networking "
        "--disable-component-update --disable-sync --hide-scrollbars --user-data-dir=" +
        profile + " --window-size=" + window + " " + what + " file://" +
        (dir() / "page.html").string() + " >browser.out 2>browser.err";
    const int status = std::system(command.c_str());
    EXPECT_EQ(status, 0) << "chromium could not run: " << read_file("browser.err");
    return read_file("browser.out");
  }

  static bool no_browser() {
    const char* skip = std::getenv("SPOTENTRY_NO_BROWSER");
    return skip && std::string(skip) == "1";
  }
};

TEST_F(NetworkPage, PassesTidyWithoutErrorsOrWarnings) {
  ASSERT_EQ(std::system("command -v tidy >/dev/null"), 0)
      << "tidy is missing: scripts/ensure-deps.sh test installs it";
  make_page();
  const int status = std::system("tidy -errors -quiet page.html >tidy.txt 2>&1");
  EXPECT_EQ(status, 0) << read_file("tidy.txt");
  EXPECT_EQ(read_file("tidy.txt"), "");
}

TEST_F(NetworkPage, InABrowserAtBothSizesItShowsTheNumberEveryObserverAndTheChart) {
  if (no_browser()) GTEST_SKIP() << "SPOTENTRY_NO_BROWSER=1";
  make_page();
  const std::string dom = chromium("--dump-dom");
  for (const char* held : {"75.9", ">AA<", ">BB<", ">CC<", "<svg", "Network number, 1996-03"}) {
    EXPECT_NE(dom.find(held), std::string::npos) << held;
  }
  // The name is text: escaped in the document, no element of its own.
  EXPECT_NE(dom.find("&lt;script&gt;alert(1)&lt;/script&gt; &amp; Co"), std::string::npos);
  EXPECT_EQ(dom.find("<script"), std::string::npos);
  for (const char* window : {"1280,900", "390,844"}) {
    const std::string shot = std::string("shot-") + window + ".png";
    chromium("--screenshot=" + (dir() / shot).string(), window);
    const std::optional<PngImage> image = read_png(shot);
    ASSERT_TRUE(image.has_value()) << window << ": " << read_file("browser.err");
    EXPECT_EQ(std::to_string(image->width) + "," + std::to_string(image->height), window);
    // Not blank: text in near-black, the chart's blue, and white around them.
    const std::size_t pixels = std::size_t{image->width} * image->height;
    EXPECT_GE(image->count(0xffffff, 0), pixels / 3) << window;
    EXPECT_GE(image->count(0x111111, 40), 500u) << window;
    EXPECT_GE(image->count(0x1f4e8c, 30), 20u) << window;
  }
}

// On a phone the chart is scaled to the window instead of running off its side, out of view:
// the observers' k's (the panel at the chart's right, drawn in the network's blue) are in view
// in the window's right half, and nothing blue reaches into the page's right margin.
TEST_F(NetworkPage, OnAPhoneTheWholeChartIsInView) {
  if (no_browser()) GTEST_SKIP() << "SPOTENTRY_NO_BROWSER=1";
  make_page();
  chromium("--screenshot=" + (dir() / "phone.png").string(), "390,1400");
  const std::optional<PngImage> image = read_png("phone.png");
  ASSERT_TRUE(image.has_value()) << read_file("browser.err");
  std::uint32_t right_half = 0, rightmost = 0;
  for (std::uint32_t y = 0; y < image->height; ++y) {
    for (std::uint32_t x = 0; x < image->width; ++x) {
      const std::uint8_t* pixel = &image->rgba[(std::size_t{y} * image->width + x) * 4];
      const bool blue = std::abs(pixel[0] - 0x1f) <= 30 && std::abs(pixel[1] - 0x4e) <= 30 &&
                        std::abs(pixel[2] - 0x8c) <= 30;
      if (!blue) continue;
      right_half += x >= image->width / 2;
      rightmost = std::max(rightmost, x);
    }
  }
  EXPECT_GE(right_half, 20u);
  EXPECT_LT(rightmost, image->width - 16);
}

// The narrow form shows each cell's heading as text before it: the headings' markup (the "m"
// set below the sigma) is not shown as tags.
TEST_F(NetworkPage, TheHeadingsBeforeStackedCellsAreText) {
  write_file("AA.RAW", read_file("AA.RAW") +
                           network_report("AA", "Ann", {1996, 4}, {{1, 50}, {2, 25}, {3, 40}}));
  const std::string page = make_page();
  ASSERT_NE(page.find("<th>\u03c3<sub>m</sub></th>"), std::string::npos);  // several months
  std::size_t labels = 0;
  for (std::size_t at = page.find("data-label=\""); at != std::string::npos;
       at = page.find("data-label=\"", at + 1)) {
    const std::size_t start = at + 12;
    const std::string label = page.substr(start, page.find('"', start) - start);
    EXPECT_EQ(label.find_first_of("<>"), std::string::npos) << label;
    ++labels;
  }
  EXPECT_GT(labels, 0u);
  EXPECT_NE(page.find("data-label=\"\u03c3m\""), std::string::npos);
}

TEST_F(NetworkPage, EscapesTheReportsTextAndShowsAddressesOnlyWhenAsked) {
  const std::string page = make_page();
  EXPECT_NE(page.find("&lt;script&gt;alert(1)&lt;/script&gt; &amp; Co"), std::string::npos);
  EXPECT_EQ(page.find("<script"), std::string::npos);
  EXPECT_EQ(page.find("1 Sun Street"), std::string::npos);
  EXPECT_EQ(page.find("@example.org"), std::string::npos);
  // The command that makes it again, and the version.
  EXPECT_NE(page.find("spotentry network --min-days 1 --reference SN.csv --html page.html AA.RAW "
                      "BB.RAW CC.RAW"),
            std::string::npos);
  std::string version = run("--version").out;  // "spotentry 1.0.0"
  version.erase(version.find_last_not_of('\n') + 1);
  EXPECT_NE(page.find("Made by " + version + ","), std::string::npos) << version;
  const std::string shown = make_page("--show-addresses");
  EXPECT_NE(shown.find("1 Sun Street<br>BB@example.org"), std::string::npos);
}

TEST_F(NetworkPage, IsWrittenOnlyOverAPageOfItsOwn) {
  const std::string first = make_page();
  const std::string again = make_page("--clip 4");  // its own page is replaced
  EXPECT_NE(again, first);
  write_file("notes.html", "<!DOCTYPE html>\n<p>my notes</p>\n");
  const struct {
    std::string output, message;
  } cases[] = {
      {"notes.html", "cannot write notes.html: it is not a page spotentry network wrote"},
      {"AA.RAW", "cannot write AA.RAW: "},
      {"SN.csv", "cannot write SN.csv: "},
  };
  for (const auto& c : cases) {
    const std::string before = read_file(c.output);
    const Outcome outcome =
        run("network --min-days 1 --reference SN.csv --html " + c.output + " AA.RAW BB.RAW CC.RAW");
    EXPECT_EQ(outcome.status, 1) << c.output;
    EXPECT_EQ(outcome.err.rfind("spotentry: " + c.message, 0), 0u) << outcome.err;
    EXPECT_EQ(read_file(c.output), before) << c.output;
  }
  EXPECT_EQ(run("network --show-addresses AA.RAW").status, 2);
}

}  // namespace
}  // namespace spotentry::testing
