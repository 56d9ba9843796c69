// The match pass: every formation on the board found and exploded in waves from its centre, the special pieces
// they make placed, the second blasts of waiting wrapped pieces set off; and the helpers every explosion round
// shares: the reset of the round's flags, the hit on the obstacles next to an exploding piece, the wait on a join
// counter, and the test for a move left on the board.
#include "board/board.h"
#include "board/cell.h"
#include "board/tile.h"
#include "core/game_manager.h"
#include "core/global_config.h"
#include "core/routine_waiter.h"
#include "core/score_config.h"
#include "core/simple_pool.h"
#include "core/sound_manager.h"
#include "engine/world.h"
#include "goals/mission_manager.h"
#include "match/formation.h"

#include <array>
#include <functional>
#include <utility>
#include <vector>

namespace wc {

namespace {

constexpr float WAVE_SECONDS = 0.1f;    // between two waves of a formation
constexpr float SPECIAL_SECONDS = 0.1f; // from a formation's start to its special piece on the create cell
constexpr const char* TILE_POOL = "Tile";

// Left, up, right, down: the order in which the neighbours of a cell are visited.
constexpr std::array<BoardPosition, 4> NEIGHBOURS{BoardPosition(0, -1), BoardPosition(-1, 0), BoardPosition(0, 1),
                                                  BoardPosition(1, 0)};

} // namespace

void Board::ResetExplodeFlag() {
    for (int r = 0; r < m_Height; ++r)
        for (int c = 0; c < m_Width; ++c)
            if (Cell* cell = GetCellByRowAndColumn(r, c); cell && cell->GetTile()) {
                cell->GetTile()->ExplodedThisRound(false);
                cell->GetTile()->ExplodeNearByThisRound(false);
            }
}

engine::Routine Board::CheckMatchAndFill(Cell* a, Cell* b) {
    ResetExplodeFlag();
    m_Match = false;
    std::vector<Fomation> formations;
    for (int r = 0; r < m_Height; ++r)
        for (int c = 0; c < m_Width; ++c)
            if (Cell* cell = GetCellByRowAndColumn(r, c)) cell->IsSelectedInFomation(false);

    const auto sweep = [&](bool specialsOnly) {
        for (int r = 0; r < m_Height; ++r)
            for (int c = 0; c < m_Width; ++c) {
                const Cell* cell = GetCellByRowAndColumn(r, c);
                if (!cell || cell->IsSelectedInFomation() || !cell->GetTile()) continue;
                Fomation fm;
                GetNoneSquareFormationFromCell(*this, r, c, fm, a, b);
                if (!fm.m_Valid) continue;
                if (specialsOnly && fm.m_CreateType == TileType::NONE) {
                    // Found again by the second sweep, once the formations that make specials have their cells.
                    for (const BoardPosition p : fm.m_CellList)
                        GetCellByRowAndColumn(p.row(), p.col())->IsSelectedInFomation(false);
                    continue;
                }
                formations.push_back(std::move(fm));
                m_Match = true;
            }
    };
    sweep(true);
    sweep(false);

    m_ExplosionRW.Reset();
    for (Fomation& fm : formations) {
        m_ExplosionRW.AddTask();
        GetWorld().StartRoutine(Object(), FomationExplode(std::move(fm), m_ExplosionRW.Completion()));
    }

    // A wrapped piece that blasted once in an earlier pass blasts again now, matched or not.
    for (int r = 0; r < m_Height; ++r)
        for (int c = 0; c < m_Width; ++c) {
            const Cell* cell = GetCellByRowAndColumn(r, c);
            Tile* tile = cell ? cell->GetTile() : nullptr;
            if (!tile || cell->IsSelectedInFomation() || !tile->IsToBeExplode() || tile->ExplodedThisRound()) continue;
            SetOff(*tile, true);
            m_Match = true;
        }

    if (m_Match)
        if (SoundManager* sound = SoundManager::Instance()) sound->PlayCandyBlast();
    co_await WaitForAllFinish(m_ExplosionRW);
}

engine::Routine Board::FomationExplode(Fomation fm, RoutineWaiter::TaskCompleteDelegate onFinish) {
    CountedTask finishing(std::move(onFinish));
    // Every wave out to the farthest cell: a formation bent round the board has cells many steps from its centre.
    for (int wave = 0;; ++wave) {
        bool any = false;
        for (std::size_t i = 0; i < fm.m_CellList.size(); ++i) {
            if (fm.m_Distance[i] != wave) continue;
            if (!any && wave > 0) co_await engine::WaitSeconds{WAVE_SECONDS};
            any = true;
            const BoardPosition p = fm.m_CellList[i];
            const Cell* cell = GetCellByRowAndColumn(p.row(), p.col());
            Tile* tile = cell ? cell->GetTile() : nullptr;
            if (!tile) continue; // emptied by another blast: nothing to explode, and no special on it
            SetOff(*tile, true);
            if (p == fm.m_CreatePos && fm.m_CreateType != TileType::NONE)
                GetWorld().StartRoutine(
                    Object(), SpawnTileAfterSeconds(p.row(), p.col(), fm.m_CreateType, fm.m_Color, SPECIAL_SECONDS));
        }
        if (!any) break;
    }
    if (MissionManager* goals = GameManager::CurrentMissionMgr())
        goals->AddScore(ScoreConfig::FormationScore(int(fm.m_CellList.size())));
    finishing.Finish();
}

engine::Routine Board::SpawnTileAfterSeconds(int row, int col, TileType type, int color, float /*seconds*/) {
    // Always a tenth of a second: the time a formation's first wave takes, so the special lands as it ends.
    co_await engine::WaitSeconds{SPECIAL_SECONDS};
    Cell* cell = GetCellByRowAndColumn(row, col);
    if (!cell) co_return;
    Tile* tile = cell->GetTile();
    if (tile) {
        // A wrapped piece waiting for its second blast keeps the cell, and the formation makes no special.
        if (!(tile->IsWrapped() && tile->IsToBeExplode())) {
            tile->SetTile(type, color);
            tile->PlayComboApper();
        }
    } else if (engine::GameObject* made = SimplePool::Spawn(TILE_POOL, cell->Object().Position(), 0)) {
        tile = made->GetComponent<Tile>();
        if (!tile) co_return;
        tile->SetOwner(*cell, true, false);
        tile->SetTile(type, color);
        tile->PlayComboApper();
    }
    // The sweeps and blasts still running in this round pass over the new piece.
    if (tile) tile->ExplodedThisRound(true);
}

void Board::ExplodeNearby(BoardPosition position) {
    for (const BoardPosition step : NEIGHBOURS) {
        const BoardPosition p = position + step;
        if (!IsBoardPositionValid(p)) continue;
        Tile* tile = GetCellByRowAndColumn(p.row(), p.col())->GetTile();
        if (tile && tile->IsExplodeByNearby()) SetOff(*tile, false);
    }
}

engine::Routine Board::WaitForAllFinish(RoutineWaiter& rw) {
    while (!rw.IsCompleted())
        co_await engine::EndOfFrame{};
}

bool Board::IsCombo(const Tile& a, const Tile& b) {
    return ComboOf(a, b) != ComboKind::None;
}

void Board::SwapCellLogic(Cell& a, Cell& b) {
    Tile* fromA = a.GetTile();
    Tile* fromB = b.GetTile();
    a.SetTile(fromB);
    b.SetTile(fromA);
    if (fromB) fromB->SetCellOwner(&a);
    if (fromA) fromA->SetCellOwner(&b);
}

bool Board::IsThereGoodMove() {
    for (int r = 0; r < m_Height; ++r)
        for (int c = 0; c < m_Width; ++c)
            if (Cell* cell = GetCellByRowAndColumn(r, c)) cell->IsSelectedInFomation(false);

    const auto movable = [this](BoardPosition p) -> Cell* {
        if (!IsBoardPositionValid(p)) return nullptr;
        Cell* cell = GetCellByRowAndColumn(p.row(), p.col());
        return cell && cell->GetTile() && !cell->IsBlock() ? cell : nullptr;
    };
    Fomation fm;
    for (int r = m_Height - 1; r >= 0; --r)
        for (int c = 0; c < m_Width; ++c) {
            Cell* cell = movable(BoardPosition(r, c));
            if (!cell) continue;
            for (const BoardPosition step : NEIGHBOURS) {
                const BoardPosition q = BoardPosition(r, c) + step;
                Cell* next = movable(q);
                if (!next) continue;
                if (IsCombo(*cell->GetTile(), *next->GetTile())) return true;
                SwapCellLogic(*cell, *next);
                GetNoneSquareFormationFromCell(*this, r, c, fm, nullptr, nullptr);
                if (fm.m_Valid) {
                    SwapCellLogic(*cell, *next);
                    return true;
                }
                GetNoneSquareFormationFromCell(*this, q.row(), q.col(), fm, nullptr, nullptr);
                SwapCellLogic(*cell, *next);
                if (fm.m_Valid) return true;
            }
        }
    return false;
}

} // namespace wc
