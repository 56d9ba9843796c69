// The four in-level boosters on the board: one piece, a row, a column, or every piece of one colour. A use takes
// the booster from the player's stock, runs its routine, refills and reshuffles while no move is left; it costs
// no move and runs none of a move's end steps.
#include "board/board.h"
#include "board/cell.h"
#include "board/effects/boost_fx.h"
#include "board/tile.h"
#include "core/game_manager.h"
#include "core/simple_pool.h"
#include "core/sound_manager.h"
#include "engine/world.h"
#include "goals/chicken_run.h"
#include "goals/mission_manager.h"
#include "screens/ui_ingame.h"

namespace wc {

namespace {

constexpr float SINGLE_BURST_SECONDS = 0.295f; // the hammer's burst, before the piece breaks
constexpr float LINE_STEP_SECONDS = 0.1f;      // between two pieces a line booster strikes
constexpr float COLOR_STEP_SECONDS = 0.02f;    // between two pieces the colour booster strikes
constexpr const char* BURST_POOL = "BoostFX";

void Cue(void (SoundManager::*cue)()) {
    if (SoundManager* sound = SoundManager::Instance()) (sound->*cue)();
}

// The kinds whose colour field holds a colour, which the colour booster matches; on other kinds the field
// counts something else (a countdown, hit points).
bool ColourIsAColour(const Tile& tile) {
    return tile.IsCandy() || tile.Type() == TileType::CANDYBAG;
}

} // namespace

engine::Routine Board::OnUseBoost(Cell& cell) {
    BeginUseBoost();
    ResetExplodeFlag();
    // The trial swaps of the move test and the hint leave formation marks, which would make a struck plain piece
    // score as part of a formation.
    for (int r = 0; r < m_Height; ++r)
        for (int c = 0; c < m_Width; ++c)
            if (Cell* each = GetCellByRowAndColumn(r, c)) each->IsSelectedInFomation(false);
    GameManager* gm = GameManager::Instance();
    if (gm) gm->UseBooster(int(m_CurrentBoost));
    if (UIIngame* hud = gm ? gm->UIIngameInstance() : nullptr) hud->RefreshBoost();
    switch (m_CurrentBoost) {
    case BoosterType::BOOSTER_SINGLE:
        co_await DoBoostSingle(cell);
        break;
    case BoosterType::BOOSTER_ROW:
        co_await DoBoostRow(cell);
        break;
    case BoosterType::BOOSTER_COLUMN:
        co_await DoBoostColumn(cell);
        break;
    case BoosterType::BOOSTER_COLOR:
        co_await DoBoostColor(cell);
        break;
    case BoosterType::BOOSTER_NONE:
        break;
    }
    ClearBoostSelect();
    // The chickens run after a booster too; on a board without chickens this is one more refill and match pass.
    co_await coReleaseChicken(*this);
    // Only a good move or the last move stops these reshuffles; a chicken goal already met does not.
    co_await ShuffleUntilGoodMove([] {
        MissionManager* goals = GameManager::CurrentMissionMgr();
        return !goals || !goals->IsMovesLeft();
    });
    EndUseBoost();
}

engine::Routine Board::DoBoostSingle(Cell& c) {
    Cue(&SoundManager::PlayUseBoost);
    const Tile* tile = c.GetTile();
    if (!tile || !tile->IsAffectedByBoost()) co_return;
    PlayBoostBurst(c);
    co_await engine::WaitSeconds{SINGLE_BURST_SECONDS};
    Cue(&SoundManager::PlayBoostBounce);
    DoBoostSingleNoFill(c);
    co_await WaitForAllFinish(m_ExplosionRW);
    ClearBoostSelect();
    co_await MatchEndFill();
}

engine::Routine Board::DoBoostRow(Cell& c) {
    return DoBoostLine(c, true);
}

engine::Routine Board::DoBoostColumn(Cell& c) {
    return DoBoostLine(c, false);
}

engine::Routine Board::DoBoostLine(Cell& c, bool row) {
    Cue(&SoundManager::PlayUseBoost);
    co_await engine::EndOfFrame{};
    co_await engine::EndOfFrame{};
    const BoardPosition at = c.Position();
    const glm::vec3 from = c.Object().Position();
    const int length = row ? m_Width : m_Height;
    for (int k = 0; k < length; ++k) {
        Cell* cell = row ? GetCellByRowAndColumn(at.row(), k) : GetCellByRowAndColumn(k, at.col());
        if (Tile* tile = cell ? cell->GetTile() : nullptr; tile && tile->IsAffectedByBoost()) {
            StrikeWithLightning(from, *tile);
            co_await engine::WaitSeconds{LINE_STEP_SECONDS};
        }
        co_await engine::EndOfFrame{};
    }
    co_await WaitForAllFinish(m_ExplosionRW);
    ClearBoostSelect();
    Cue(&SoundManager::StopRollingBall);
    co_await MatchEndFill();
}

engine::Routine Board::DoBoostColor(Cell& c) {
    Cue(&SoundManager::PlayUseBoost);
    const Tile* picked = c.GetTile();
    const int colour = picked ? picked->Color() : -1;
    const glm::vec3 from = c.Object().Position();
    for (int r = 0; r < m_Height; ++r)
        for (int col = 0; col < m_Width; ++col) {
            Cell* cell = GetCellByRowAndColumn(r, col);
            Tile* tile = cell ? cell->GetTile() : nullptr;
            if (!tile || !ColourIsAColour(*tile) || tile->Color() != colour) continue;
            ShowLightning(from, *tile);
            DoBoostSingleNoFill(*cell);
            co_await engine::WaitSeconds{COLOR_STEP_SECONDS};
        }
    co_await WaitForAllFinish(m_ExplosionRW);
    ClearBoostSelect();
    co_await MatchEndFill();
}

void Board::PlayBoostBurst(Cell& c) {
    if (!SimplePool::Has(BURST_POOL)) return;
    const glm::vec3 at = c.Object().Position();
    if (engine::GameObject* fx = SimplePool::Spawn(BURST_POOL, at, 0))
        if (BoostFX* burst = fx->GetComponent<BoostFX>()) burst->Play(at);
}

void Board::DoBoostSingleNoFill(Cell& c) {
    if (Tile* tile = c.GetTile()) SetOff(*tile);
}

} // namespace wc
