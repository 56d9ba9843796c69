/*
 * Replaces the pieces diagonal to a burst bag with new tiles of its colour. BagSpawn tests each
 * diagonal with TakesABagPiece, detaches what the cell held, then spawns a tile at the bag's cell
 * and sends it walking to its new one.
 */
#include "goals/candy_bag_burst.h"

#include "board/board.h"
#include "board/cell.h"
#include "board/tile.h"
#include "core/global_config.h"
#include "core/simple_pool.h"

#include <array>

namespace wc {

namespace {

// The diagonal neighbours in the order they are filled: up-left, up-right, down-left, down-right.
constexpr std::array<BoardPosition, 4> DIAGONALS = {BoardPosition{-1, -1}, BoardPosition{-1, 1}, BoardPosition{1, -1},
                                                    BoardPosition{1, 1}};

bool TakesABagPiece(const Board& board, BoardPosition p) {
    // This test must come first, because the cell is dereferenced below without a null check.
    if (!board.IsBoardPositionValid(p)) return false;
    const Tile* held = board.GetCellByRowAndColumn(p.row(), p.col())->GetTile();
    return !held || held->IsReplaceAbleByCandyBag();
}

} // namespace

void BagSpawn(Board& board, BoardPosition bag, int color) {
    const Cell* bagCell = board.GetCellByRowAndColumn(bag.row(), bag.col());
    if (!bagCell) return;
    const glm::vec3 from = bagCell->Object().Position() + GlobalConfig::CELL_TILE_DISTANCE;
    // A bag at row 4, column 4 reaches (3,3), (3,5), (5,3) and (5,5); one at (0,0) can reach (1,1)
    // alone, as its other steps leave the board.
    for (const BoardPosition step : DIAGONALS) {
        const BoardPosition to = bag + step;
        if (!TakesABagPiece(board, to)) continue;
        Cell& cell = *board.GetCellByRowAndColumn(to.row(), to.col());
        if (Tile* old = cell.GetTile()) {
            // Off the cell at once, so that nothing that strikes it meanwhile unlinks its successor.
            old->SetCellOwner(nullptr);
            board.Despawn(old->Object(), BAG_REPLACED_SECONDS);
        }
        engine::GameObject* object = SimplePool::Spawn("Tile", from, 0);
        Tile* piece = object ? object->GetComponent<Tile>() : nullptr;
        if (!piece) {
            // The old piece is already detached and leaving, so the cell must stop pointing to it;
            // it is left empty.
            cell.SetTile(nullptr);
            continue;
        }
        // Piece and cell are linked before the walk starts, so the cell counts as taken while the
        // piece is still sliding in.
        piece->SetCellOwner(&cell);
        piece->SetTile(TileType::COLOR, color);
        cell.SetTile(piece);
        piece->AddRoute(cell.Object().Position() + GlobalConfig::CELL_TILE_DISTANCE, false);
        piece->StartMoveToOwner(0, nullptr);
    }
}

} // namespace wc
