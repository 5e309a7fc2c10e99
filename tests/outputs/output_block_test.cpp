#include "outputs/output_block.h"

#include <gtest/gtest.h>

#include <string>

#include "outputs/decimal_digits.h"
#include "support/temp_dir.h"

namespace spotentry::analysis {
namespace {

class OutputBlockTest : public testing::InTempDir {};

// Pieces of every size from 0 to 40 bytes, and records written straight into the room, as the
// export's writers do.
std::string write_pieces(OutputBlock& block) {
  std::string expected;
  for (int i = 0; i < 40; ++i) {
    const std::string piece(static_cast<std::size_t>(i % 41), static_cast<char>('a' + i % 26));
    if (i % 2 == 0) {
      block.put(piece);
    } else {
      block.put_block(piece);
    }
    expected += piece;
    char* at = block.room(NUMBER_ROOM + 1);
    at = write_number(at, i);
    *at++ = ';';
    block.advance(at);
    expected += std::to_string(i) + ";";
  }
  return expected;
}

// A small block goes out many times over, and a piece larger than it gets a block of its own or
// goes straight to the file: the file holds every byte once, in order.
TEST_F(OutputBlockTest, EveryPieceReachesTheFileInOrderWhateverItsSize) {
  std::string expected;
  {
    OutputFile file(std::string("out.txt"));
    OutputBlock block(file, 16);
    expected = write_pieces(block);
    block.flush();
    file.commit();
  }
  EXPECT_EQ(read_file("out.txt"), expected);
}

// A block that waits its turn grows to hold every byte.
TEST_F(OutputBlockTest, AKeptBlockHoldsEveryPiece) {
  OutputBlock block(16);
  const std::string expected = write_pieces(block);
  EXPECT_EQ(block.written(), expected);
  // Cleared, it is written from its start again.
  block.clear();
  block.put("x");
  EXPECT_EQ(block.written(), "x");
}

}  // namespace
}  // namespace spotentry::analysis
