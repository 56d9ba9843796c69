#pragma once
// Formations: groups of three or more same-coloured pieces in crossing rows and columns, found from one cell; the
// special piece each leaves and where; its centre, and each cell's distance from it (the match pass explodes a
// formation in waves of equal distance); and its score. Only line formations exist: a 2 by 2 block is none.
#include "board/board_position.h"
#include "board/tile_type.h"

#include <vector>

namespace wc {

class Board;
class Cell;

struct Fomation {
    static constexpr int UNREACHED = 1000;

    std::vector<int> m_Distance;           // per cell: steps from the centre cell inside the formation
    std::vector<BoardPosition> m_CellList; // in the order found
    BoardPosition m_CreatePos;             // where the special piece goes
    BoardPosition m_Center;
    TileType m_CreateType = TileType::NONE;
    bool m_Valid = false;
    int m_Color = 0;
    bool m_ForceCenter = false; // the create cell was fixed by a swap cell or a crossing
    int m_SaveIdx = 0;          // the cell distances are counted from

    // Fixes the create cell and the centre (swap cells `a` and `b` may be null).
    void CalculateCenter(const Cell* a, const Cell* b);
    // Each cell's breadth-first distance from the cell at `m_SaveIdx`.
    void ReCalculateDistance();
};

// A run's first cell (leftmost or topmost) and its length; a length of 0 when the cell has nothing matchable.
struct Row {
    int row = 0, col = 0, count = 0;
};
struct Column {
    int row = 0, col = 0, count = 0;
};

Row GetRowContain(const Board& board, int row, int col, bool needNotSelected);
Column GetColumnContain(const Board& board, int row, int col, bool needNotSelected);
// Finds the formation through the piece at (i, j) into `fm`; `cellA` and `cellB` are the move's swap cells, or null.
void GetNoneSquareFormationFromCell(Board& board, int i, int j, Fomation& fm, const Cell* cellA, const Cell* cellB);
bool IsBoardPointInList(const std::vector<BoardPosition>& list, BoardPosition p);
// The formation's cells that stand on cookie floors.
int GetCookieScore(const Board& board, const Fomation& fm);
// What the formation is worth to the level's goal, by which the play test's automatic player ranks its swaps: the
// fish level's count of its cells on a fish's ice, the cookie level's count on cookies, 0 in every other level and
// with no goal keeper.
int GetFormationScore(const Board& board, const Fomation& fm);

} // namespace wc
