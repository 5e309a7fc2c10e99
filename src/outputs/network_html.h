// The network's bulletin as one static web page: no script and nothing fetched (the styles and
// the chart are in the page), valid HTML5 in UTF-8, its tables stacked on a narrow screen and a
// print style for A4. Every text from the reports is escaped.
#pragma once

#include <string>
#include <string_view>

#include "outputs/network_report.h"

namespace spotentry::analysis {

// The page's second line, by which a later run knows a page it may replace.
inline constexpr std::string_view NETWORK_PAGE_MARK =
    "<!-- spotentry network page: the next spotentry network --html run replaces it -->";

struct PageDetails {
  std::string version;       // the program's
  std::string command_line;  // as typed, to make the page again (bytes; made valid UTF-8 here)
  bool show_addresses = false;
};

std::string network_html(const NetworkReport& report, const PageDetails& details);

// Whether the first bytes of a file are those of a page network_html wrote.
bool is_network_page(std::string_view first_bytes);

}  // namespace spotentry::analysis
