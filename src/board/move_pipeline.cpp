// One accepted swap as one routine: the slide, the combo or the lines it made, the cascade of refills and passes,
// the end-of-move steps, the reshuffles while no good move is left, and the unlock.
#include "board/board.h"
#include "board/tile.h"
#include "core/game_manager.h"
#include "core/global_config.h"
#include "core/sound_manager.h"
#include "engine/random.h"
#include "engine/world.h"
#include "goals/cheshire_explode.h"
#include "goals/chicken_run.h"
#include "goals/gift_boxes.h"
#include "goals/jam_spread.h"
#include "goals/mission_manager.h"

#include <algorithm>
#include <spdlog/spdlog.h>
#include <vector>

namespace wc {

namespace {

constexpr float HINT_GAP_SECONDS = 0.5f; // a swap waits this long after a hint's wobble began
constexpr float SLIDE_SPEED = 8;         // the slide's parameter a second: an eighth of a second
constexpr int CASCADE_SCORE = 5;
constexpr int CHEER_FROM = 20;
constexpr float RANDOM_CELL_SECONDS = 0.25f;

glm::vec3 RestOn(const Cell& cell) {
    return cell.Object().Position() + GlobalConfig::CELL_TILE_DISTANCE;
}

} // namespace

void Board::EndMove() {
    m_BoardLockedDuringMove = false;
    if (MissionManager* goals = GameManager::CurrentMissionMgr(); goals && !m_LevelEnded) goals->PlayFearAnimation();
}

engine::Routine Board::SwapCell(Cell& a, Cell& b) {
    // 1. No other move from now on; a swap right after a hint's wobble waits for it.
    m_CanMove = false;
    while (GetWorld().Time().time - lastTimeSuggest < HINT_GAP_SECONDS)
        co_await engine::NextFrame{};
    // 2. The move counts.
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySwapCandy();
    BeginMove();
    m_bSpiderHit = false;
    m_MoveScore = 0;
    m_IsJamExploded = false;
    MissionManager* goals = GameManager::CurrentMissionMgr();
    if (goals) goals->OnTileMoved();
    m_MoveCellA = &a;
    m_MoveCellB = &b;
    // 3. and 4. The slide.
    Tile* pieceA = a.GetTile();
    Tile* pieceB = b.GetTile();
    const glm::vec3 startA = RestOn(a), startB = RestOn(b);
    pieceA->Object().SetPosition(startA);
    pieceB->Object().SetPosition(startB);
    pieceA->IsMoving(true);
    pieceB->IsMoving(true);
    m_IsBlockTileAnchorForce = true;
    const auto slide = [&](glm::vec3 fromA, glm::vec3 fromB) -> engine::Routine {
        float t = 0;
        while (t < 1) {
            t += m_IsPlaytest ? 1 : SLIDE_SPEED * GetWorld().Time().deltaTime;
            const float k = std::min(t, 1.f);
            pieceA->Object().SetPosition(fromA + (fromB - fromA) * k);
            pieceB->Object().SetPosition(fromB + (fromA - fromB) * k);
            co_await engine::EndOfFrame{};
        }
    };
    co_await slide(startA, startB);
    // 5. The pieces change cells.
    m_IsBlockTileAnchorForce = false;
    SwapCellLogic(a, b);
    pieceA->IsMoving(false);
    pieceB->IsMoving(false);
    // 6. The Cheshire countdown.
    if (!goals || !goals->IsInChesireMode()) co_await CheshireCountDown();
    // 7. A combo pair or the lines through the two cells, judged by the pieces as they were before the swap.
    const bool combo = (!pieceA->IsColor() && !pieceB->IsColor()) || pieceA->IsBomb() || pieceB->IsBomb();
    if (combo) {
        m_Match = true;
        co_await ComboMove(a, b);
    } else {
        co_await CheckMatchAndFill(&a, &b);
    }
    if (!combo && !m_Match) {
        // 8. Nothing made: the pieces slide back; the move stays counted.
        const glm::vec3 backA = RestOn(b), backB = RestOn(a); // a's piece now rests on b
        co_await slide(backA, backB);
        SwapCellLogic(a, b);
    } else {
        // 9. The cascade.
        while (m_Match) {
            AddMoveScore(CASCADE_SCORE);
            co_await RefillBoard(true);
            co_await CheckMatchAndFill(nullptr, nullptr);
        }
        // 10. The praise of a big move comes with the board's effects.
        if (m_MoveScore >= CHEER_FROM) GetWorld().StartRoutine(Object(), ShowCheeringText(m_MoveScore));
    }
    // 11. to 17. The end-of-move steps.
    co_await ConvayorMove();
    if (!m_IsJamExploded && !m_bSpiderHit) co_await SpawnJamIfNeeded(*this); // 12. unless jam or a spider was hit
    co_await CheckCheshireExplode(*this);                                    // 13. Cheshires at 0 go off
    co_await RandomCellExecute();
    co_await coMoveAllGiftBox(*this); // 15. the gift boxes hop
    co_await MatchEndFill();
    if (goals && goals->IsChickenRunMode()) co_await coReleaseChicken(*this);
    // 18. Reshuffles while no good move is left, unless the level is over.
    co_await ShuffleUntilGoodMove(
        [this, goals] { return (goals && !goals->IsMovesLeft()) || m_LogicEnded || m_LevelEnded; });
    // 19. The board takes the next move.
    m_CanMove = true;
    m_SuggestMoveTimer = m_TimeToSuggest;
    ++m_Move;
    EndMove();
}

engine::Routine Board::MatchEndFill() {
    m_Match = true;
    while (m_Match) {
        co_await RefillBoard(true);
        co_await CheckMatchAndFill(nullptr, nullptr);
    }
}

engine::Routine Board::RandomCellExecute() {
    co_await engine::EndOfFrame{};
    bool found = false;
    for (int row = 0; row < m_Height; ++row)
        for (int col = 0; col < m_Width; ++col) {
            Cell* cell = GetCellByRowAndColumn(row, col);
            if (!cell || cell->cellType() != CellType::CELL_RANDOM || !cell->GetTile()) continue;
            found = true;
            Tile& tile = *cell->GetTile();
            if (tile.IsColor()) GetWorld().StartRoutine(tile.Object(), tile.coChangeColor());
        }
    if (!found) co_return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayRandomTile();
    co_await engine::WaitSeconds{RANDOM_CELL_SECONDS};
}

Tile* Board::GetRandomSpider() {
    std::vector<Tile*> spiders;
    for (int row = 0; row < m_Height; ++row)
        for (int col = 0; col < m_Width; ++col)
            if (Cell* cell = GetCellByRowAndColumn(row, col); cell && cell->GetTile() && cell->GetTile()->IsSpider())
                spiders.push_back(cell->GetTile());
    if (spiders.empty()) return nullptr;
    return spiders[std::size_t(GetWorld().GameRandom().Range(0, int(spiders.size())))];
}

} // namespace wc
