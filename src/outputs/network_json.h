// The network's figures as one JSON document: the method, the observers with their k's and
// drift, every day, every month and every point left out; numbers unrounded, null where none.
#pragma once

#include <string>

#include "outputs/network_report.h"

namespace spotentry::analysis {

std::string network_json(const NetworkReport& report);

}  // namespace spotentry::analysis
