// The conveyor shift at the end of a move: every belt cell hands its piece and its floor one step along the belt,
// all at the same time, so that a closed belt turns round without losing a piece. The pieces walk at once, while the
// cells still hold the old pieces; a little later the cells take the new ones, and the board refills and matches.
#include "board/board.h"
#include "board/tile.h"
#include "core/global_config.h"
#include "engine/handle.h"

#include <array>
#include <vector>

namespace wc {

namespace {

constexpr float SHIFT_SECONDS = 0.3f; // the walk of one step, and a little more

// The step of each direction code: 0 none, 1 left, 2 up, 3 right, 4 down. Other codes go nowhere.
constexpr std::array<int, 5> ROW_STEP{0, 0, -1, 0, +1};
constexpr std::array<int, 5> COL_STEP{0, -1, 0, +1, 0};

BoardPosition Step(BoardPosition from, int direction) {
    if (direction < 0 || direction >= int(ROW_STEP.size())) return from;
    return {from.row() + ROW_STEP[std::size_t(direction)], from.col() + COL_STEP[std::size_t(direction)]};
}

} // namespace

bool Board::IsConvayorOnGrid(int row, int col, int prev, int next) const {
    const auto onGrid = [this](BoardPosition p) {
        return p.row() >= 0 && p.row() < m_Height && p.col() >= 0 && p.col() < m_Width;
    };
    return onGrid(Step({row, col}, prev)) && onGrid(Step({row, col}, next));
}

engine::Routine Board::ConvayorMove() {
    struct Moved {
        engine::Handle<Tile> tile;
        engine::Handle<Cell> from, to;
    };
    std::vector<Moved> moved;
    struct Floor {
        Cell* cell;
        CellType floor;
    };
    std::vector<Floor> floors;
    for (const auto& handle : m_ConvayorList) {
        const Convayor* belt = handle.Get();
        if (!belt) continue;
        const BoardPosition at = belt->Position();
        Cell* cell = GetCellByRowAndColumn(at.row(), at.col());
        if (!cell) continue;
        const BoardPosition next = Step(at, belt->Next());
        Cell* to = GetCellByRowAndColumn(next.row(), next.col());
        if (Tile* tile = cell->GetTile(); tile && to) {
            tile->SetCellOwner(to);
            tile->AddRoute(to->Object().Position() + GlobalConfig::CELL_TILE_DISTANCE, false);
            tile->StartMoveToOwner(0, {});
            moved.push_back({engine::MakeHandle(*tile), engine::MakeHandle(*cell), engine::MakeHandle(*to)});
        }
        const BoardPosition prev = Step(at, belt->Prev());
        const Cell* feeder = GetCellByRowAndColumn(prev.row(), prev.col());
        floors.push_back({cell, feeder ? feeder->cellType() : cell->cellType()});
    }
    for (const Floor& f : floors)
        f.cell->SetCell(f.floor);
    if (moved.empty()) co_return;

    co_await engine::WaitSeconds{SHIFT_SECONDS};
    co_await engine::EndOfFrame{};
    // Every cell lets go of its old piece before any takes its new one: on a closed belt each cell is both.
    for (const Moved& m : moved)
        if (Cell* from = m.from.Get(); from && from->GetTile() == m.tile.Get()) from->SetTile(nullptr);
    for (const Moved& m : moved) {
        Tile* tile = m.tile.Get();
        Cell* to = m.to.Get();
        // A piece taken off meanwhile (its cell made a hole, say) is put on no cell.
        if (tile && to && tile->Object().ActiveInHierarchy() && tile->CellOwner() == to) to->SetTile(tile);
    }
    co_await MatchEndFill();
}

} // namespace wc
