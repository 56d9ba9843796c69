/*
 * Builds the row-by-row table of positions at compile time and turns each lookup's pair into one
 * flat index, which is range-checked before the table is read.
 */
#include "board/board_position.h"

namespace wc {

namespace {
constexpr int TABLE_SIZE = BoardPosition::TABLE_SIDE * BoardPosition::TABLE_SIDE;

constexpr std::array<BoardPosition, TABLE_SIZE> MakeTable() {
    std::array<BoardPosition, TABLE_SIZE> table{};
    for (int i = 0; i < TABLE_SIZE; ++i)
        table[std::size_t(i)] = {i / BoardPosition::TABLE_SIDE, i % BoardPosition::TABLE_SIDE};
    return table;
}
constexpr std::array<BoardPosition, TABLE_SIZE> TABLE = MakeTable();
} // namespace

BoardPosition BoardPosition::GetBoardPosition(int i, int j) {
    const long flat = long(i) * TABLE_SIDE + j;
    // (11, 0) gives 121, one past the end.
    if (flat < 0 || flat >= TABLE_SIZE) return TABLE.back();
    return TABLE[std::size_t(flat)];
}

} // namespace wc
