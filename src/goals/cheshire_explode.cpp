/*
 * Explodes the Cheshire tiles whose Color(), used here as their countdown, has reached 0, and
 * sends them to one point worked out beforehand from the view. If any went, the board is refilled
 * and matched until it settles.
 */
#include "goals/cheshire_explode.h"

#include "board/board.h"
#include "board/tile.h"
#include "core/game_manager.h"
#include "engine/world.h"
#include "goals/mission_manager.h"

namespace wc {

namespace {

// The flight's end in the world: the view's point, wherever the framing of the board has put the view.
glm::vec3 FlightTarget() {
    const MissionManager* goals = GameManager::CurrentMissionMgr();
    const engine::GameObject* view = goals ? goals->CheshireView() : nullptr;
    // The view's depth is dropped: a view at (2, -1, -10) gives the target (2, 6, 0). With no view
    // the fixed point is used as it stands.
    return CHESHIRE_FLIGHT_TARGET + (view ? view->Position() * glm::vec3(1, 1, 0) : glm::vec3(0));
}

} // namespace

engine::Routine CheckCheshireExplode(Board& board) {
    bool found = false;
    const glm::vec3 target = FlightTarget();
    for (int row = 0; row < board.Height(); ++row)
        for (int col = 0; col < board.Width(); ++col) {
            Cell* cell = board.GetCellByRowAndColumn(row, col);
            Tile* tile = cell ? cell->GetTile() : nullptr;
            if (!tile || !tile->IsChesire() || tile->Color() != 0) continue;
            tile->StartExplode(false, target, true, false);
            found = true;
        }
    if (found) {
        // Raised by hand to force a first pass, since the explosions leave holes even if no match
        // was found; the loop ends once the awaited board routines leave the flag false.
        board.m_Match = true;
        while (board.m_Match) {
            co_await board.RefillBoard(false);
            co_await board.CheckMatchAndFill(nullptr, nullptr);
        }
    }
    co_await engine::NextFrame{};
}

} // namespace wc
