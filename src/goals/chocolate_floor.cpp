/*
 * Turns the floor around a burst into chocolate: both entry points go through one routine that
 * places the effect and then covers a square of cells, differing only in reach and effect scale.
 */
#include "goals/chocolate_floor.h"

#include "board/board.h"
#include "board/cell.h"
#include "core/simple_pool.h"
#include "engine/animator.h"
#include "goals/goal_types.h"

#include <glm/vec3.hpp>

namespace wc {

namespace {

// The spread effect over the burst cell, drawn at `scale` of its full size.
void PlaySpread(Board& board, const Cell& burst, float scale) {
    if (!SimplePool::Has(CHOCOLATE_SPREAD_POOL)) return;
    engine::GameObject* fx = SimplePool::Spawn(CHOCOLATE_SPREAD_POOL, burst.Object().Position(), 0);
    if (!fx) return;
    fx->SetLocalScale(glm::vec3(scale, scale, 1));
    // The return is booked before the play test leaves below, so the effect goes back in that case
    // too.
    board.Despawn(*fx, CHOCOLATE_SPREAD_SECONDS);
    if (board.IsPlaytest()) return;
    if (auto* animator = fx->GetComponent<engine::Animator>()) animator->Play(CHOCOLATE_SPREAD_STATE);
}

bool IsCookieFloor(const Cell& cell) {
    return cell.cellType() == CellType::CELL_COOKIE || cell.cellType() == CellType::CELL_COOKIE1;
}

void Cover(Board& board, int row, int col, bool keepCookies) {
    // Callers pass unclipped coordinates: a burst at (0, 0) with reach 1 also asks for row -1, so
    // this test must come before the cell is dereferenced.
    if (!board.IsBoardPositionValid(row, col)) return;
    Cell& cell = *board.GetCellByRowAndColumn(row, col);
    if (keepCookies && IsCookieFloor(cell)) return;
    cell.SetCell(CellType::CELL_NUTELLA);
    if (board.IsPlaytest()) return;
    if (auto* animator = cell.Object().GetComponent<engine::Animator>()) animator->Play(CHOCOLATE_APPEAR_STATE);
}

void Spread(Board& board, BoardPosition centre, int reach, float scale) {
    const Cell* burst = board.GetCellByRowAndColumn(centre.row(), centre.col());
    if (!burst) return;
    PlaySpread(board, *burst, scale);
    const bool keepCookies = board.GetCurrentGameMode() == int(LevelTargetType::COOKIE);
    // Reach counts cells to each side of the centre: 1 runs from -1 to 1 both ways, nine cells,
    // and 0 leaves the centre alone.
    for (int r = -reach; r <= reach; ++r)
        for (int c = -reach; c <= reach; ++c)
            Cover(board, centre.row() + r, centre.col() + c, keepCookies);
}

} // namespace

void MakeNutellaSquare(Board& board, BoardPosition centre) {
    Spread(board, centre, 1, 1);
}

void MakeNutellaSquareSmall(Board& board, BoardPosition centre) {
    Spread(board, centre, 0, SMALL_SPREAD_SCALE);
}

} // namespace wc
