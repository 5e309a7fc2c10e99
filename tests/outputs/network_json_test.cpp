// The network's JSON from figures made by hand: each count stands beside the figure it counts.
#include "outputs/network_json.h"

#include <gtest/gtest.h>

#include <string>

#include "outputs/network_report.h"

namespace spotentry::analysis {
namespace {

// A split observer: 134 days for its k before the change point, 122 for its k after. The rule
// of --min-days counts both (256), but each k's days are its own.
TEST(NetworkJson, EachKOfASplitObserverCountsItsOwnDays) {
  NetworkDays network;
  network.observers = {{"DDDD", "Dee", {}}, {"EEEE", "Eve", {}}};
  NetworkFigures figures;
  figures.months.emplace_back().month = MonthKey{2025, 1};
  figures.observers.resize(2);
  ObserverFigures& split = figures.observers[0];
  split.days = 260;
  split.k_days = 256;
  split.counted = true;
  split.k = KEstimate{KMethod::Geometric, 0.9, 0.005, 0.005, 134};
  split.k_after = KEstimate{KMethod::Geometric, 1.8, 0.011, 0.006, 122};
  split.change_date = 20000;
  ObserverFigures& steady = figures.observers[1];
  steady.days = 250;
  steady.k_days = 245;
  steady.counted = true;
  steady.k = KEstimate{KMethod::Geometric, 1.1, 0.004, 0.004, 245};
  const NetworkOptions options;
  const std::string json = network_json(NetworkReport{network, figures, options, "", ""});
  for (const char* expected : {
           "\"id\": \"DDDD\", \"name\": \"Dee\", \"days\": 260, \"k_days\": 134,",
           "\"k_after\": 1.8, \"k_after_se\": 0.011, \"k_after_days\": 122}",
           "\"id\": \"EEEE\", \"name\": \"Eve\", \"days\": 250, \"k_days\": 245,",
           "\"k_after\": null, \"k_after_se\": null, \"k_after_days\": null}",
       }) {
    EXPECT_NE(json.find(expected), std::string::npos) << expected << "\n" << json;
  }
}

}  // namespace
}  // namespace spotentry::analysis
