// A won level's end: every move left becomes 400 points and, while plain pieces remain, a bonus star that turns one
// into a striped piece; the striped pieces explode, the board settles, the result is saved and the results open.
#include "board/board.h"
#include "board/cell.h"
#include "board/effects/bonus_star.h"
#include "board/tile.h"
#include "core/game_manager.h"
#include "core/refrigerator.h"
#include "core/routine_waiter.h"
#include "core/score_config.h"
#include "core/simple_pool.h"
#include "core/sound_manager.h"
#include "engine/random.h"
#include "engine/world.h"
#include "goals/mission_manager.h"

#include <vector>

namespace wc {

namespace {

constexpr float STAR_STEP_SECONDS = 0.2f;   // between two stars
constexpr double SHOW_END_WAIT_SECONDS = 3; // the most the results wait for the mode's win effect
// Frame times are floats: 180 frames of 1/60 s make the 3 s, as they do for a timed wait.
constexpr double TIME_TOLERANCE = 1e-6;
constexpr float STAR_SCALE = 2;
constexpr const char* STAR_POOL = "BonusStar";

void Cue(void (SoundManager::*cue)()) {
    if (SoundManager* sound = SoundManager::Instance()) (sound->*cue)();
}

} // namespace

void Board::OnHomeConfirmed() {
    OnLevelEnded(false, false); // leaving counts as a loss
}

int Board::SetOffMarked(bool specialsToo) {
    int set = 0;
    for (int r = 0; r < m_Height; ++r)
        for (int c = 0; c < m_Width; ++c) {
            Cell* cell = GetCellByRowAndColumn(r, c);
            Tile* tile = cell ? cell->GetTile() : nullptr;
            if (!tile) continue;
            const bool marked = tile->IsInComboList();
            const bool special = specialsToo && (tile->IsStripped() || tile->IsWrapped() || tile->IsBomb());
            if (!marked && !special) continue;
            tile->IsInComboList(false);
            SetOff(*tile);
            ++set;
        }
    return set;
}

engine::Routine Board::EndGameBonus() {
    while (m_CheeringTextOn || m_BoardLockedDuringMove)
        co_await engine::NextFrame{};
    Cue(&SoundManager::PlayWinEffect);
    if (engine::GameObject* banner = m_EndGaneText.Get()) banner->SetActive(true);
    Cue(&SoundManager::PlayJuicy);
    MissionManager* goals = GameManager::CurrentMissionMgr();
    if (goals) goals->PlayWinEffect();

    std::vector<BoardPosition> candidates;
    for (int r = 0; r < m_Height; ++r)
        for (int c = 0; c < m_Width; ++c)
            if (const Cell* cell = GetCellByRowAndColumn(r, c); cell && cell->GetTile() && cell->GetTile()->IsColor())
                candidates.push_back(cell->Position());
    RoutineWaiter stars("EndGameBonus");
    const int movesLeft = goals ? goals->GetMovesLeft() : 0;
    const glm::vec3 start = goals ? goals->GetBonusStarStartPosition() : glm::vec3(0);
    engine::Random& random = GetWorld().GameRandom();
    for (int i = 0; i < movesLeft; ++i) {
        if (goals) goals->AddScore(ScoreConfig::MOVE_LEFT);
        if (!candidates.empty() && SimplePool::Has(STAR_POOL)) {
            const auto pick = std::size_t(random.Range(0, int(candidates.size())));
            const BoardPosition at = candidates[pick];
            candidates.erase(candidates.begin() + std::ptrdiff_t(pick));
            const TileType kind = random.Range(0, 2) == 0 ? TileType::HORIZONAL : TileType::VERTICAL;
            Cell* cell = GetCellByRowAndColumn(at.row(), at.col());
            engine::GameObject* object = SimplePool::Spawn(STAR_POOL, start, 0);
            BonusStar* star = object ? object->GetComponent<BonusStar>() : nullptr;
            if (star && cell && cell->GetTile()) {
                object->SetLocalScale(glm::vec3(STAR_SCALE));
                stars.AddTask();
                cell->GetTile()->IsInComboList(true);
                star->SetTarget(*cell->GetTile(), kind, stars.Completion());
            }
        }
        if (goals) goals->DecreseMove();
        co_await engine::WaitSeconds{STAR_STEP_SECONDS};
    }
    co_await WaitForAllFinish(stars);

    // The striped pieces the stars made explode, pass after pass, until a pass sets none off.
    for (bool any = true; any;) {
        m_ExplosionRW.Reset();
        any = SetOffMarked(false) > 0;
        co_await WaitForAllFinish(m_ExplosionRW);
        co_await RefillBoard(true);
    }
    // The board settles: lines clear and every special left goes off, until nothing matches.
    m_Match = true;
    while (m_Match) {
        m_ExplosionRW.Reset();
        co_await CheckMatchAndFill(nullptr, nullptr);
        if (SetOffMarked(true) > 0) m_Match = true;
        co_await WaitForAllFinish(m_ExplosionRW);
        co_await RefillBoard(true);
    }

    for (double waited = 0; !m_CanShowEndGame && waited + TIME_TOLERANCE < SHOW_END_WAIT_SECONDS;) {
        co_await engine::NextFrame{};
        waited += GetWorld().Time().deltaTime;
    }
    // The result and what the results panel stores as it opens (the frontier, its coins) are saved in one go. A
    // stand-in board's level was not played: the results panel says so and stores nothing either.
    const auto saveAndShow = [&] {
        if (GameManager* gm = GameManager::Instance(); gm && goals && !goals->IsStandIn()) {
            if (Refrigerator::Instance().IsEvent()) {
                gm->SetLevelResultEvent(m_CurrentLevel, goals->GetStar());
                gm->SetLevelScoreEvent(m_CurrentLevel, goals->GetScore());
            } else {
                gm->SetLevelResult(m_CurrentLevel, goals->GetStar());
                gm->SetLevelScore(m_CurrentLevel, goals->GetScore());
            }
        }
        // The results panel says it now: the ribbon goes, so that the words do not show twice.
        if (engine::GameObject* banner = m_EndGaneText.Get()) banner->SetActive(false);
        if (goals) goals->ShowEndGame(true);
    };
    if (GameManager* gm = GameManager::Instance())
        gm->SaveTogether(saveAndShow);
    else
        saveAndShow();
}

} // namespace wc
