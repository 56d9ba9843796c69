// The conveyor shift at the end of a move: every belt cell hands its piece and its floor one step along the belt,
// all at the same time, so that a closed belt turns round without losing a piece. The pieces walk at once, while the
// cells still hold the old pieces; a little later the cells take the new ones, and the board refills and matches.
#include "board/board.h"
#include "board/tile.h"
#include "core/global_config.h"
#include "engine/handle.h"

#include <algorithm>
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

namespace {

// One shift worked out before anything moves. Each belt cell takes the floor of the cell that feeds it; a hole
// travels along a belt but does not come onto it from outside. Each belt piece steps to its next cell, and a
// belt's last cell hands its piece off the belt, onto a cell that may hold a piece or be a hole: a piece moves
// only onto a cell that is free once the shift is done, and a piece that cannot move holds up those behind it.
struct BeltShift {
    struct Handover {
        Cell* from;
        Cell* to;
        bool moves = true;
    };
    struct Floor {
        Cell* cell;
        CellType floor;
    };
    std::vector<Handover> handovers;
    std::vector<Floor> floors;

    const Floor* FloorOf(const Cell* cell) const {
        const auto it = std::find_if(floors.begin(), floors.end(), [cell](const Floor& f) { return f.cell == cell; });
        return it == floors.end() ? nullptr : &*it;
    }
    bool Leaves(const Cell* cell) const {
        return std::any_of(handovers.begin(), handovers.end(),
                           [cell](const Handover& h) { return h.moves && h.from == cell; });
    }
    bool Receives(const Cell* cell) const {
        return std::any_of(handovers.begin(), handovers.end(),
                           [cell](const Handover& h) { return h.moves && h.to == cell; });
    }
    bool HoleAfter(const Cell* cell) const {
        const Floor* f = FloorOf(cell);
        return (f ? f->floor : cell->cellType()) == CellType::CELL_INVALID;
    }

    // Stops every handover onto a cell that is not free after the shift, until none changes.
    void StopBlocked() {
        for (bool changed = true; changed;) {
            changed = false;
            for (auto h = handovers.begin(); h != handovers.end(); ++h) {
                if (!h->moves) continue;
                const bool claimed = std::any_of(handovers.begin(), h,
                                                 [to = h->to](const Handover& o) { return o.moves && o.to == to; });
                if (HoleAfter(h->to) || (h->to->GetTile() && !Leaves(h->to)) || claimed) {
                    h->moves = false;
                    changed = true;
                }
            }
        }
    }
    // A cell that keeps or receives a piece keeps its own floor rather than become a hole.
    void KeepFloorsUnderPieces() {
        for (Floor& f : floors)
            if (f.floor == CellType::CELL_INVALID && (Receives(f.cell) || (f.cell->GetTile() && !Leaves(f.cell))))
                f.floor = f.cell->cellType();
    }
};

} // namespace

engine::Routine Board::ConvayorMove() {
    BeltShift shift;
    for (const auto& handle : m_ConvayorList) {
        const Convayor* belt = handle.Get();
        Cell* cell = belt ? GetCellByRowAndColumn(belt->Position().row(), belt->Position().col()) : nullptr;
        if (!cell) continue;
        const BoardPosition next = Step(belt->Position(), belt->Next());
        Cell* to = GetCellByRowAndColumn(next.row(), next.col());
        if (cell->GetTile() && to && to != cell) shift.handovers.push_back({cell, to});
        shift.floors.push_back({cell, cell->cellType()});
    }
    for (BeltShift::Floor& f : shift.floors) {
        const Convayor* belt = GetConvayorByCell(*f.cell);
        const BoardPosition prev = Step(belt->Position(), belt->Prev());
        const Cell* feeder = GetCellByRowAndColumn(prev.row(), prev.col());
        if (!feeder) continue;
        if (feeder->cellType() != CellType::CELL_INVALID || shift.FloorOf(feeder)) f.floor = feeder->cellType();
    }
    shift.StopBlocked();
    shift.KeepFloorsUnderPieces();

    struct Moved {
        engine::Handle<Tile> tile;
        engine::Handle<Cell> from, to;
    };
    std::vector<Moved> moved;
    for (const BeltShift::Handover& h : shift.handovers) {
        if (!h.moves) continue;
        Tile* tile = h.from->GetTile();
        tile->SetCellOwner(h.to);
        tile->AddRoute(h.to->Object().Position() + GlobalConfig::CELL_TILE_DISTANCE, false);
        tile->StartMoveToOwner(0, {});
        moved.push_back({engine::MakeHandle(*tile), engine::MakeHandle(*h.from), engine::MakeHandle(*h.to)});
    }
    for (const BeltShift::Floor& f : shift.floors) {
        // A cell made a hole lets go of the piece leaving it first, so that the piece goes on.
        if (f.floor == CellType::CELL_INVALID && shift.Leaves(f.cell)) f.cell->SetTile(nullptr);
        f.cell->SetCell(f.floor);
    }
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
