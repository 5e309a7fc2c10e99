// A reference series read from the text of a reference file, for the figures' tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "figures/reference_series.h"
#include "support/file_holding.h"

namespace spotentry::testing {

// Throws ReferenceError as ReferenceSeries::read does when the text does not parse.
inline analysis::ReferenceSeries reference_from_text(const std::string& text) {
  const auto file = file_holding(text);
  EXPECT_NE(file, nullptr);
  return analysis::ReferenceSeries::read("SN", file.get());
}

}  // namespace spotentry::testing
