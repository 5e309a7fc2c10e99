#include "outputs/json_text.h"

#include <gtest/gtest.h>

#include <string>

namespace spotentry::analysis {
namespace {

TEST(JsonText, EscapesWhatJsonNeedsAndRepairsBrokenUtf8) {
  const struct {
    std::string text, json;
  } cases[] = {
      {"plain", R"("plain")"},
      {"say \"hi\" \\ now", R"("say \"hi\" \\ now")"},
      {"a\tb\nc\rd", R"("a\tb\nc\rd")"},
      {std::string("\x01\x1f\x7f\0", 4), R"("\u0001\u001f\u007f\u0000")"},
      {"caf\xc3\xa9 \xe2\x96\x91", "\"caf\xc3\xa9 \xe2\x96\x91\""},  // kept as it is
      {"NUSE\x82.RAW", "\"NUSE\xef\xbf\xbd.RAW\""},                  // a lone high byte
      {"\xc0\xaf", "\"\xef\xbf\xbd\xef\xbf\xbd\""},                  // an overlong "/"
      {"\xed\xa0\x80", "\"\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\""},  // a surrogate
      {"\xe2\x96", "\"\xef\xbf\xbd\xef\xbf\xbd\""},                  // cut short
      {"\xf0\x9f\x98\x80", "\"\xf0\x9f\x98\x80\""},                  // beyond 16 bits
  };
  for (const auto& c : cases) EXPECT_EQ(json_string(c.text), c.json) << c.text;
}

// The fewest decimals that read back, and never an exponent, however small or large.
TEST(JsonText, NumbersTakeTheFewestDecimalsThatReadBack) {
  const struct {
    double value;
    const char* json;
  } cases[] = {
      {0.0001, "0.0001"},
      {12.5, "12.5"},
      {120, "120"},
      {0.1, "0.1"},
      {-3.25, "-3.25"},
      {1.0 / 3, "0.3333333333333333"},
      {0, "0"},
      {2.0 / 3, "0.6666666666666666"},
      {1e-7, "0.0000001"},
      {1e21, "1000000000000000000000"},
  };
  for (const auto& c : cases) {
    std::string json;
    append_json_number(json, c.value);
    EXPECT_EQ(json, c.json);
  }
}

}  // namespace
}  // namespace spotentry::analysis
