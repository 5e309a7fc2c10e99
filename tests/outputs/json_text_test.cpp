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

}  // namespace
}  // namespace spotentry::analysis
