#include "outputs/output_block.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "support/temp_dir.h"

namespace spotentry::analysis {
namespace {

class OutputBlockTest : public testing::InTempDir {};

// A small block goes out many times over, and a piece larger than it gets a block of its own:
// the file holds every byte once, in order.
TEST_F(OutputBlockTest, EveryPieceReachesTheFileInOrderWhateverItsSize) {
  std::string expected;
  {
    OutputFile file(std::string("out.txt"));
    OutputBlock block(file, 16);
    for (int i = 0; i < 40; ++i) {
      const std::string piece(static_cast<std::size_t>(i % 41), static_cast<char>('a' + i % 26));
      block.put(piece);
      expected += piece;
      // A record written straight into the room, as the export's writers do.
      char* at = block.room(NUMBER_ROOM + 1);
      at = write_number(at, i);
      *at++ = ';';
      block.advance(at);
      expected += std::to_string(i) + ";";
    }
    block.flush();
    file.commit();
  }
  EXPECT_EQ(read_file("out.txt"), expected);
}

TEST(WriteNumber, WritesTheDigitsOfAnyLong) {
  for (const long value : {0L, 7L, 9L, 10L, 42L, 99L, 100L, 305L, 999L, 1000L, 123456789L, -1L,
                           -999L, LONG_MAX, LONG_MIN}) {
    char room[NUMBER_ROOM];
    char* end = write_number(room, value);
    EXPECT_EQ(std::string(room, end), std::to_string(value));
  }
}

}  // namespace
}  // namespace spotentry::analysis
