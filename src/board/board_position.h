#pragma once
// A cell's place on the board: row 0 is the top row, column 0 the left column.
#include <array>
#include <cstdint>

namespace wc {

struct BoardPosition {
    static constexpr int TABLE_SIDE = 11;

    std::int32_t m_Row = 0;
    std::int32_t m_Col = 0;

    constexpr BoardPosition() = default;
    constexpr BoardPosition(int r, int c) : m_Row(r), m_Col(c) {}

    constexpr int row() const { return m_Row; }
    constexpr int col() const { return m_Col; }
    constexpr bool operator==(const BoardPosition&) const = default;
    constexpr BoardPosition operator+(BoardPosition o) const { return {m_Row + o.m_Row, m_Col + o.m_Col}; }

    // The position of the fixed 11 by 11 table at flat index i * 11 + j; (10, 10) when that index is outside the
    // table. Only the flat index is looked at, so (1, -1) is (0, 10).
    static BoardPosition GetBoardPosition(int i, int j);
};

} // namespace wc
