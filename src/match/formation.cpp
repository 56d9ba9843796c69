/*
 * Finds a formation by growing it from one cell: a main run of three or more, then runs crossing
 * it, then runs crossing those. The selected flag on the board's cells is the state shared between
 * calls: a valid formation sets it on its cells and main runs stop at flagged neighbours, so a
 * caller clears the flags before a new round of searching. Once the cells are known,
 * CalculateCenter picks the cell that distances count from, and ReCalculateDistance fills in the
 * distances by which Board::FomationExplode orders its waves.
 */
#include "match/formation.h"

#include "board/board.h"
#include "board/tile.h"
#include "core/game_manager.h"
#include "goals/mission_manager.h"

#include <algorithm>
#include <cstdlib>
#include <deque>

namespace wc {

namespace {

enum class Direction { Horizontal, Vertical };

// The matchable piece's colour on a cell, or none.
const Tile* Matchable(const Board& board, int row, int col) {
    const Cell* cell = board.GetCellByRowAndColumn(row, col);
    const Tile* tile = cell ? cell->GetTile() : nullptr;
    return tile && tile->IsMatchable() ? tile : nullptr;
}

bool Joins(const Board& board, int row, int col, int colour, bool needNotSelected) {
    const Tile* tile = Matchable(board, row, col);
    if (!tile || tile->Color() != colour) return false;
    // Matchable found a tile here, so the cell exists and its flag can be read.
    return !needNotSelected || !board.GetCellByRowAndColumn(row, col)->IsSelectedInFomation();
}

// Breadth-first distances over the formation's cells from the cell at `from`.
std::vector<int> Distances(const std::vector<BoardPosition>& cells, std::size_t from) {
    std::vector<int> distance(cells.size(), Fomation::UNREACHED);
    distance[from] = 0;
    std::deque<std::size_t> queue{from};
    while (!queue.empty()) {
        const std::size_t at = queue.front();
        queue.pop_front();
        for (std::size_t next = 0; next < cells.size(); ++next) {
            // Breadth-first order makes the first distance a cell gets its shortest, so it is not
            // written again.
            if (distance[next] != Fomation::UNREACHED) continue;
            const int steps =
                std::abs(cells[at].row() - cells[next].row()) + std::abs(cells[at].col() - cells[next].col());
            // Only cells sharing an edge are neighbours: a diagonal one is 2 steps away.
            if (steps != 1) continue;
            distance[next] = distance[at] + 1;
            queue.push_back(next);
        }
    }
    return distance;
}

int IndexOf(const std::vector<BoardPosition>& cells, BoardPosition p) {
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (cells[i] == p) return int(i);
    return 0;
}

} // namespace

// The start cell's own flag is not tested, only those of the cells joining it, so a matchable
// start counts at least 1. With equal pieces in columns 2 to 4 and a start at 3, the walk right
// makes the count 2, and the walk left makes it 3 and moves `col` to 2.
Row GetRowContain(const Board& board, int row, int col, bool needNotSelected) {
    const Tile* start = Matchable(board, row, col);
    if (!start) return {row, col, 0};
    Row run{row, col, 1};
    for (int c = col + 1; c < board.Width() && Joins(board, row, c, start->Color(), needNotSelected); ++c)
        ++run.count;
    for (int c = col - 1; c >= 0 && Joins(board, row, c, start->Color(), needNotSelected); --c) {
        ++run.count;
        run.col = c;
    }
    return run;
}

Column GetColumnContain(const Board& board, int row, int col, bool needNotSelected) {
    const Tile* start = Matchable(board, row, col);
    if (!start) return {row, col, 0};
    Column run{row, col, 1};
    for (int r = row + 1; r < board.Height() && Joins(board, r, col, start->Color(), needNotSelected); ++r)
        ++run.count;
    for (int r = row - 1; r >= 0 && Joins(board, r, col, start->Color(), needNotSelected); --r) {
        ++run.count;
        run.row = r;
    }
    return run;
}

bool IsBoardPointInList(const std::vector<BoardPosition>& list, BoardPosition p) {
    for (const BoardPosition& q : list)
        if (q == p) return true;
    return false;
}

void GetNoneSquareFormationFromCell(Board& board, int i, int j, Fomation& fm, const Cell* cellA, const Cell* cellB) {
    fm.m_CreatePos = {i, j};
    const Cell* start = board.GetCellByRowAndColumn(i, j);
    const Tile* startTile = start ? start->GetTile() : nullptr;
    fm.m_Color = startTile ? startTile->Color() : NO_COLOUR;
    std::vector<BoardPosition> cells;
    std::vector<Direction> directions;
    const auto isSwapCell = [&](BoardPosition p) {
        return (cellA && cellA->Position() == p) || (cellB && cellB->Position() == p);
    };

    // The main run: the row through the cell, or else its column.
    const Row row = GetRowContain(board, i, j, true);
    int mainLength = 0;
    Direction mainDirection = Direction::Horizontal;
    if (row.count >= 3) {
        for (int c = row.col; c < row.col + row.count; ++c) {
            cells.emplace_back(row.row, c);
            directions.push_back(Direction::Horizontal);
        }
        mainLength = row.count;
    } else {
        // The column is tried only when the row is too short; a long column through a row run is
        // picked up by the crossing loop instead.
        const Column column = GetColumnContain(board, i, j, true);
        if (column.count >= 3) {
            for (int r = column.row; r < column.row + column.count; ++r) {
                cells.emplace_back(r, column.col);
                directions.push_back(Direction::Vertical);
            }
            mainLength = column.count;
            mainDirection = Direction::Vertical;
        }
    }
    // When both swap cells lie in the run, the later one in the list becomes the create cell.
    for (const BoardPosition& p : cells)
        if (isSwapCell(p)) {
            fm.m_CreatePos = p;
            fm.m_ForceCenter = true;
        }
    // With both swap cells known, the direction of the swap decides: two cells in one row give
    // HORIZONAL. Otherwise the type lies across the run, so a row of four gives VERTICAL.
    if (mainLength == 4) {
        if (cellA && cellB)
            fm.m_CreateType =
                cellA->Position().row() == cellB->Position().row() ? TileType::HORIZONAL : TileType::VERTICAL;
        else
            fm.m_CreateType = mainDirection == Direction::Horizontal ? TileType::VERTICAL : TileType::HORIZONAL;
    } else if (mainLength >= 5) {
        fm.m_CreateType = TileType::BOMB;
    }

    // Runs crossing the formation's cells, the cells they add crossed in turn.
    for (std::size_t index = 0; index < cells.size(); ++index) {
        const BoardPosition crossed = cells[index];
        std::vector<BoardPosition> run;
        Direction runDirection = Direction::Vertical;
        if (directions[index] == Direction::Horizontal) {
            // Passing false makes crossing runs ignore the selected flag, unlike the main run.
            const Column across = GetColumnContain(board, crossed.row(), crossed.col(), false);
            if (across.count < 3) continue;
            for (int r = across.row; r < across.row + across.count; ++r)
                run.emplace_back(r, across.col);
        } else {
            const Row across = GetRowContain(board, crossed.row(), crossed.col(), false);
            if (across.count < 3) continue;
            for (int c = across.col; c < across.col + across.count; ++c)
                run.emplace_back(across.row, c);
            runDirection = Direction::Horizontal;
        }
        for (const BoardPosition& p : run) {
            if (!IsBoardPointInList(cells, p)) {
                cells.push_back(p);
                directions.push_back(runDirection);
                // Without both swap cells, the last crossing that adds a cell fixes the create
                // cell. With both, only a crossing through one of them does.
                if (!cellA || !cellB || isSwapCell(crossed)) {
                    fm.m_CreatePos = crossed;
                    fm.m_ForceCenter = true;
                }
            }
            // A crossing run overrides the main run's type unless that is BOMB: a row of four
            // crossed by a column of three becomes WRAPPED, and crossed by a column of five
            // becomes BOMB.
            if (fm.m_CreateType != TileType::BOMB)
                fm.m_CreateType = run.size() >= 5 ? TileType::BOMB : TileType::WRAPPED;
        }
    }

    fm.m_CellList = cells;
    fm.m_Valid = cells.size() >= 3 && fm.m_Color != NO_COLOUR;
    // Without a run of three `cells` is empty, and returning here leaves the board's flags as they
    // were.
    if (!fm.m_Valid) return;
    for (const BoardPosition& p : cells)
        board.GetCellByRowAndColumn(p.row(), p.col())->IsSelectedInFomation(true);
    // Has to come before CalculateCenter, which honours a forced create cell only when a special
    // piece is made.
    if (fm.m_Color > COLOUR_COUNT - 1) fm.m_CreateType = TileType::NONE;
    fm.CalculateCenter(cellA, cellB);
    fm.ReCalculateDistance();
}

void Fomation::CalculateCenter(const Cell* a, const Cell* b) {
    if (m_CreateType != TileType::NONE && m_ForceCenter) {
        m_Center = m_CreatePos;
        m_SaveIdx = IndexOf(m_CellList, m_CreatePos);
        return;
    }
    // With no special piece or no forced cell, a swap cell inside the formation is preferred to
    // its geometric middle.
    for (std::size_t i = 0; i < m_CellList.size(); ++i) {
        const BoardPosition p = m_CellList[i];
        if ((a && a->Position() == p) || (b && b->Position() == p)) {
            m_CreatePos = p;
            m_SaveIdx = int(i);
            return;
        }
    }
    // Picks the cell whose farthest fellow is nearest, the first one among equals. In a row of
    // four the farthest distances are 3, 2, 2 and 3, so index 1 is chosen.
    int best = UNREACHED;
    for (std::size_t i = 0; i < m_CellList.size(); ++i) {
        int eccentricity = 0;
        for (const int d : Distances(m_CellList, i))
            eccentricity = std::max(eccentricity, d);
        if (eccentricity < best) {
            best = eccentricity;
            m_CreatePos = m_Center = m_CellList[i];
            m_SaveIdx = int(i);
        }
    }
}

void Fomation::ReCalculateDistance() {
    // Counted from index 1, a row of four gets 1, 0, 1, 2. Runs join at shared cells, so the
    // distances have no gap; FomationExplode depends on this, since it stops at the first distance
    // no cell has.
    m_Distance = m_CellList.empty() ? std::vector<int>{} : Distances(m_CellList, std::size_t(m_SaveIdx));
}

int GetCookieScore(const Board& board, const Fomation& fm) {
    int count = 0;
    // Walks the board rather than the list, so a position counts at most once.
    for (int r = 0; r < board.Height(); ++r)
        for (int c = 0; c < board.Width(); ++c) {
            const Cell* cell = board.GetCellByRowAndColumn(r, c);
            if (cell && cell->IsCookie() && IsBoardPointInList(fm.m_CellList, {r, c})) ++count;
        }
    return count;
}

int GetFormationScore(const Board& /*board*/, const Fomation& fm) {
    const MissionManager* goals = GameManager::CurrentMissionMgr();
    return goals ? goals->GetFomationScore(fm) : 0;
}

} // namespace wc
