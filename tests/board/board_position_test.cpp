// Board positions: equality, sums, and the fixed table that only looks at the flat index.
#include "board/board_position.h"

#include <array>
#include <gtest/gtest.h>

namespace wc {
namespace {

TEST(BoardPosition, TheTableAnswersByFlatIndexAndFallsBackToItsLastEntry) {
    struct Case {
        int i, j;
        BoardPosition expected;
    };
    const std::array<Case, 7> cases{{
        {0, 0, {0, 0}},
        {3, 4, {3, 4}},
        {10, 10, {10, 10}},
        {1, -1, {0, 10}}, // only the flat index is looked at
        {0, 11, {1, 0}},
        {11, 0, {10, 10}}, // outside the table
        {-1, 0, {10, 10}},
    }};
    for (const Case& c : cases)
        EXPECT_EQ(BoardPosition::GetBoardPosition(c.i, c.j), c.expected) << c.i << "," << c.j;
    EXPECT_EQ(BoardPosition(1, 2) + BoardPosition(3, -4), BoardPosition(4, -2));
    EXPECT_NE(BoardPosition(1, 2), BoardPosition(2, 1));
    EXPECT_EQ(BoardPosition(5, 6).row(), 5);
    EXPECT_EQ(BoardPosition(5, 6).col(), 6);
}

} // namespace
} // namespace wc
