/*
 * Holds the wording and formatting that the network's outputs share: numbers as text, the order of
 * the observers, and phrases for the method and scale of k. The phrases are plain text without
 * markup, so a page has to escape them itself.
 */
#include "outputs/network_report.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <numeric>

namespace spotentry::analysis {

std::string printed(const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  // The arguments must match the format, and the result is cut at 511 characters, so long or
  // unbounded text should be joined outside.
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  return text;
}

std::string decimals_or(const std::optional<double>& value, int decimals, const char* none) {
  return value ? printed("%.*f", decimals, *value) : none;
}

std::vector<std::size_t> observers_by_id(const NetworkDays& network) {
  std::vector<std::size_t> order(network.observers.size());
  // Indexes are sorted and not the observers, so that they still fit the figures held in the
  // original order. Ids compare as text: "10" comes before "9".
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return network.observers[a].id < network.observers[b].id;
  });
  return order;
}

std::string k_method_words(KMethod method) {
  switch (method) {
    case KMethod::Geometric:
      return "the geometric mean of the daily ratios";
    case KMethod::Mean:
      return "the mean of the daily ratios";
    case KMethod::Ratio:
      return "the ratio of the sums";
  }
  return "";
}

std::string k_scale_words(const NetworkReport& report) {
  switch (report.options.scale) {
    case KScale::Reference:
      return "against the reference " + report.reference_name;
    case KScale::Pilot:
      return "against the pilot " + report.options.pilot + " (its k is 1)";
    case KScale::Network:
      // One round gives "after 1 round", and three without convergence give "after 3 rounds (not
      // settled)".
      return "against the network itself, after " + std::to_string(report.figures.rounds) +
             (report.figures.rounds == 1 ? " round" : " rounds") +
             (report.figures.converged ? "" : " (not settled)") +
             "; the scale is relative to the observers present (their k's have a geometric "
             "mean of 1; --pilot or --reference fixes it)";
  }
  return "";
}

}  // namespace spotentry::analysis
