/*
 * Checks how pieces_in_order hands numbered pieces from a callback that makes them in a slot to
 * one that takes them. Pieces must be taken in rising order whatever the number of threads, and a
 * slot must be taken before it is made again. Taking goes on while the second callback returns
 * true; an exception from making a piece reaches the caller.
 */
#include "reading/pieces_in_order.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace spotentry::analysis {
namespace {

// Each piece's result is made in its slot and must still be there, its own, when taken, in
// order; a slot is not made again before it was taken.
TEST(PiecesInOrder, TakesEachPieceOnceInOrderWhateverTheThreads) {
  for (const std::size_t threads : {1, 2, 8}) {
    // -1 marks a free slot: making a piece requires it and taking the piece puts it back.
    std::vector<long> slot_holds(slots(threads), -1);
    std::vector<std::size_t> taken;
    pieces_in_order(
        100, threads,
        [&](std::size_t piece, std::size_t slot) {
          ASSERT_LT(slot, slot_holds.size());
          EXPECT_EQ(slot_holds[slot], -1) << "slot " << slot << " made again before taken";
          slot_holds[slot] = static_cast<long>(piece);
        },
        [&](std::size_t piece, std::size_t slot) {
          EXPECT_EQ(slot_holds[slot], static_cast<long>(piece));
          slot_holds[slot] = -1;
          taken.push_back(piece);
          return true;
        });
    std::vector<std::size_t> in_order(100);
    for (std::size_t i = 0; i < in_order.size(); ++i) in_order[i] = i;
    EXPECT_EQ(taken, in_order) << threads << " threads";
  }
}

TEST(PiecesInOrder, StopsWhenToldOrWhenAPieceFails) {
  for (const std::size_t threads : {1, 4}) {
    std::size_t taken = 0;
    pieces_in_order(
        1000, threads, [](std::size_t, std::size_t) {},
        [&](std::size_t piece, std::size_t) {
          ++taken;
          // Pieces 0 to 8 return true and piece 9 false; piece 9 is counted too, hence 10.
          return piece < 9;
        });
    EXPECT_EQ(taken, 10u) << threads << " threads";

    std::size_t last_taken = 0;
    EXPECT_THROW(pieces_in_order(
                     1000, threads,
                     [](std::size_t piece, std::size_t) {
                       if (piece == 20) throw std::runtime_error("piece 20");
                     },
                     [&](std::size_t piece, std::size_t) {
                       last_taken = piece;
                       return true;
                     }),
                 std::runtime_error);
    // Piece 20 throws, so neither it nor a later piece may be taken.
    EXPECT_LT(last_taken, 20u) << threads << " threads";
  }
}

}  // namespace
}  // namespace spotentry::analysis
