/*
 * Checks, with temporary files as the output, when a SayBlock passes on the messages it holds and
 * that each comes out as a prefixed line.
 */
#include "common/say.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

namespace spotentry {
namespace {

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// Flushes first, so text still missing is held by the block and not by stdio. The closing seek
// lets the block write on at the end.
std::string written_to(std::FILE* file) {
  std::fflush(file);
  std::string text;
  std::rewind(file);
  for (int c; (c = std::fgetc(file)) != EOF;) text.push_back(static_cast<char>(c));
  std::fseek(file, 0, SEEK_END);
  return text;
}

TEST(SayBlock, HoldsMessagesUntilFlushedOrFullAndKeepsTheirOrder) {
  const File file(std::tmpfile(), std::fclose);
  ASSERT_NE(file, nullptr);
  {
    SayBlock block(file.get());
    block.say("a.RAW:3: first");
    block.say("a.RAW:9: second");
    EXPECT_EQ(written_to(file.get()), "");
    block.flush();
    EXPECT_EQ(written_to(file.get()), "spotentry: a.RAW:3: first\nspotentry: a.RAW:9: second\n");
    block.say("held to the end");
  }
  EXPECT_EQ(written_to(file.get()),
            "spotentry: a.RAW:3: first\nspotentry: a.RAW:9: second\nspotentry: held to the end\n");

  // A block that fills goes out without waiting for flush().
  const File full(std::tmpfile(), std::fclose);
  ASSERT_NE(full, nullptr);
  SayBlock block(full.get());
  const std::string message(1000, 'x');
  std::size_t said = 0;
  while (written_to(full.get()).empty() && said < 1000) {
    block.say(message);
    ++said;
  }
  EXPECT_LT(said, 1000U);
  // Each message makes 11 + 1000 + 1 = 1012 bytes, and the one that filled the block must be out
  // too.
  EXPECT_EQ(written_to(full.get()).size(), said * ("spotentry: " + message + "\n").size());
}

}  // namespace
}  // namespace spotentry
