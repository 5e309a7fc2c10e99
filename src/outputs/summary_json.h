// The summary as one JSON document: {"months": [...], "all_months": {...}}. Numbers are not
// rounded; a figure with no day to stand on is null.
#pragma once

#include <string>
#include <vector>

#include "figures/month_figures.h"

namespace spotentry::analysis {

std::string summary_json(const std::vector<MonthSummary>& months, const MonthFigures& all);

}  // namespace spotentry::analysis
