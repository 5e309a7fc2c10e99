// What every output form of the network's figures is made from: the figures, the observers
// they belong to and the choices they were made with.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "figures/network_figures.h"

namespace spotentry::analysis {

struct NetworkReport {
  const NetworkDays& network;
  const NetworkFigures& figures;
  const NetworkOptions& options;
  std::string seeing;          // the seeing codes k was taken from, "" for every day
  std::string reference_name;  // the reference file, with KScale::Reference
};

// printf into a string of up to 511 bytes.
std::string printed(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The value with `decimals` decimals, or `none` when there is none.
std::string decimals_or(const std::optional<double>& value, int decimals, const char* none);

// The observers' indexes in I.D. order.
std::vector<std::size_t> observers_by_id(const NetworkDays& network);

// "the geometric mean of the daily ratios", ...
std::string k_method_words(KMethod method);

// One sentence on what the k's stand against: the reference file, the pilot, or the network
// itself (its scale relative to the observers present).
std::string k_scale_words(const NetworkReport& report);

}  // namespace spotentry::analysis
