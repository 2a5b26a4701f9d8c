/*
 * Builds small grids from a number of columns, a number of cards and whether the first card is
 * enlarged, and checks where the four directions lead, above all at the edges and next to gaps.
 */
#include "ui/screens/systems/card_matrix.h"

#include <gtest/gtest.h>

namespace lb::test {
namespace {

/// Where up, down, left and right lead from a card.
std::array<int, 4> neighbours(const CardMatrix& matrix, int card) {
    return {matrix.vertical(card, -1), matrix.vertical(card, 1), matrix.horizontal(card, -1),
            matrix.horizontal(card, 1)};
}

TEST(CardMatrix, MovesRoundTheRecentGame) {
    // 0 0 0 1
    // 0 0 0 2
    // 3 4 5 .
    const CardMatrix matrix(4, 6, true);
    EXPECT_EQ(matrix.rowCount(), 3);
    EXPECT_EQ(matrix.places().first(), QRect(0, 0, 3, 2));
    EXPECT_EQ(matrix.places().at(2), QRect(3, 1, 1, 1));

    // Up from card 1 wraps to the bottom row, finds the gap in column 3 and takes card 5 instead.
    // Right from card 5 meets the same gap and stays.
    const std::array<int, 4> expected[] = {{3, 3, 5, 1}, {5, 2, 0, 0}, {1, 5, 0, 3},
                                           {0, 0, 2, 4}, {0, 0, 3, 5}, {0, 0, 4, 5}};
    for (int card = 0; card < 6; ++card)
        EXPECT_EQ(neighbours(matrix, card), expected[card]) << "from card " << card;
}

TEST(CardMatrix, ASingleRowWrapsToTheRightOnlyWhenFull) {
    EXPECT_EQ(neighbours(CardMatrix(4, 4, false), 3), (std::array{3, 3, 2, 0}));
    EXPECT_EQ(neighbours(CardMatrix(4, 3, false), 2), (std::array{2, 2, 1, 2}));
    EXPECT_EQ(neighbours(CardMatrix(4, 3, false), 0), (std::array{0, 0, 2, 1}));
    // Without cards the answer is still 0.
    EXPECT_EQ(neighbours(CardMatrix(4, 0, false), 0), (std::array{0, 0, 0, 0}));
}

} // namespace
} // namespace lb::test
