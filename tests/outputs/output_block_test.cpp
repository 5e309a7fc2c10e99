#include "outputs/output_block.h"

#include <gtest/gtest.h>

#include <string>

#include "outputs/decimal_digits.h"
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

}  // namespace
}  // namespace spotentry::analysis
