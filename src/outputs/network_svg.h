// The network's number as an SVG picture: its daily values for one month, or its monthly values
// for several, with the band of plus and minus one standard deviation and the reference when
// there is one; beside it each observer's k with its standard error as a bar.
#pragma once

#include <string>

#include "outputs/network_report.h"

namespace spotentry::analysis {

// The number beside the k's (an SVG file), or one of them alone (pictures a web page lays out
// side by side or one under the other, as its width allows).
enum class NetworkPanels { Both, Number, Ks };

// `standalone`: an SVG file (with its XML declaration), or a picture to put inside a web page.
std::string network_svg(const NetworkReport& report, bool standalone,
                        NetworkPanels panels = NetworkPanels::Both);

}  // namespace spotentry::analysis
