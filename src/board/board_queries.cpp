// The board's counts and draws that the refill, the drop rules and the goals ask for.
#include "board/board.h"
#include "board/tile.h"
#include "core/game_manager.h"
#include "core/simple_pool.h"
#include "engine/random.h"
#include "engine/world.h"
#include "goals/mission_manager.h"
#include "match/formation.h"

#include <algorithm>
#include <utility>

namespace wc {

namespace {

// Length of the spawn history that GetRandomTile checks for repeats.
constexpr std::size_t LAST_SPAWN_KEPT = 3;
constexpr int CHOCOLATE_ORDER = 6, CREAMCAKE_ORDER = 7;

} // namespace

// The colour matters only for TileType::COLOR; for other types it is ignored, so the order
// overload below passes 0.
int Board::GetCountOfTile(TileType type, int color) const {
    int count = 0;
    for (const auto& handle : m_CellMat) {
        const Cell* cell = handle.Get();
        const Tile* tile = cell ? cell->GetTile() : nullptr;
        if (!tile || tile->Type() != type) continue;
        if (type != TileType::COLOR || tile->Color() == color) ++count;
    }
    return count;
}

int Board::GetCountOfTile(int orderId) const {
    if (orderId >= 0 && orderId < COLOUR_COUNT) return GetCountOfTile(TileType::COLOR, orderId);
    if (orderId == CHOCOLATE_ORDER) return GetCountOfTile(TileType::CHOCOLATE, 0);
    if (orderId == CREAMCAKE_ORDER) return GetCountOfTile(TileType::CREAMCAKE_3, 0);
    return 0;
}

void Board::GetDropTileByRule(TileType& kind, int& colour, int spawnerId, bool fairyExclusion) {
    if (!m_DropRule) { // a board no level built, as the editor's: the fallback draw
        GetRandomTile(kind, colour);
        return;
    }
    m_DropRule->GetDropTileByRule(kind, colour, spawnerId, fairyExclusion, GetFairyCount(), m_Move,
                                  GetWorld().GameRandom());
}

// Favours the order with the largest shortfall on the board: 10 demanded with 7 present is 3
// missing, and a surplus counts as 0. The strict comparison keeps the first order on a tie and
// leaves wanted at -1 when nothing is missing.
void Board::GetRandomTile(TileType& kind, int& colour) {
    engine::Random& random = GetWorld().GameRandom();
    std::vector<int> types, amounts;
    if (MissionManager* goals = GameManager::CurrentMissionMgr()) goals->GetCurrentDemand(types, amounts);
    int wanted = -1, most = 0;
    for (std::size_t i = 0; i < std::min(types.size(), amounts.size()); ++i) {
        const int missing = std::max(0, amounts[i] - GetCountOfTile(types[i]));
        if (missing > most) {
            most = missing;
            wanted = types[i];
        }
    }
    int remembered;
    // With nothing wanted the second test is skipped and takes no number from the game's random
    // sequence, so swapping the two tests would shift the later draws.
    if (wanted < 0 || random.Range(0, 5) == 4) {
        kind = TileType::COLOR;
        colour = random.Range(0, COLOUR_COUNT);
        remembered = colour;
    } else {
        if (wanted == CHOCOLATE_ORDER) {
            if (random.Range(0, 10) == 0) {
                kind = TileType::NUTELLA;
                colour = 0;
            } else {
                kind = TileType::COLOR;
                colour = random.Range(0, COLOUR_COUNT);
            }
        } else if (wanted == CREAMCAKE_ORDER) {
            kind = TileType::CREAMCAKE_3;
            colour = 0;
        } else if (wanted < COLOUR_COUNT) {
            kind = TileType::COLOR;
            colour = wanted;
        }
        // The order id is remembered, not the tile drawn: a chocolate order that produced a plain
        // colour still enters the history as 6.
        remembered = wanted;
    }
    // Tested before the new entry is added: with 2, 5, 2 in the history, another 2 is replaced by
    // a random colour. That redraw is not tested again, so it may repeat.
    if (std::count(m_LastSpawn.begin(), m_LastSpawn.end(), remembered) >= 2) {
        kind = TileType::COLOR;
        colour = random.Range(0, COLOUR_COUNT);
        remembered = colour;
    }
    m_LastSpawn.push_back(remembered);
    if (m_LastSpawn.size() > LAST_SPAWN_KEPT) m_LastSpawn.pop_front();
}

// Colours absent from the board still take part with a count of 0, so four entries always come
// back, most frequent first. Ties can reverse: counts 1, 1, 2 for colours 0, 1, 2 give 2, 1, 0,
// where a stable sort would give 2, 0, 1.
std::array<int, 4> Board::GetTheMostColorInBoard() const {
    std::array<std::pair<int, int>, COLOUR_COUNT> counts; // (count, colour)
    for (int c = 0; c < COLOUR_COUNT; ++c)
        counts[std::size_t(c)] = {GetCountOfTile(TileType::COLOR, c), c};
    // An exchange sort: the order in which it leaves equal counts is part of the rule.
    for (std::size_t i = 0; i + 1 < counts.size(); ++i)
        for (std::size_t j = i + 1; j < counts.size(); ++j)
            if (counts[i].first < counts[j].first) std::swap(counts[i], counts[j]);
    return {counts[0].second, counts[1].second, counts[2].second, counts[3].second};
}

void Board::Despawn(engine::GameObject& object, float delay) {
    engine::Handle<engine::GameObject> target = object.Self();
    // The handle and delay are parameters, not captures, because a coroutine copies its parameters
    // into its own frame, while captures would die with this temporary lambda before the wait
    // ends. The handle is resolved only after the wait, since the object may be gone by then.
    GetWorld().StartRoutine(Object(), [](engine::Handle<engine::GameObject> obj, float seconds) -> engine::Routine {
        co_await engine::WaitSeconds{seconds};
        if (engine::GameObject* o = obj.Get()) SimplePool::Despawn(*o);
    }(std::move(target), delay));
}

void Board::PutIngameObjectDown() {
    for (const auto& handle : m_CellMat)
        if (Cell* cell = handle.Get(); cell && cell->GetTile()) cell->GetTile()->PutItDown();
}

// Without a mission manager the mode falls back to ORDER, and GetFormationScore below falls back
// to 0.
int Board::GetCurrentGameMode() const {
    MissionManager* goals = GameManager::CurrentMissionMgr();
    return goals ? goals->GetCurrentGameMode() : int(LevelTargetType::ORDER);
}

int Board::GetFormationScore(const Fomation& fm) const {
    const MissionManager* goals = GameManager::CurrentMissionMgr();
    return goals ? goals->GetFomationScore(fm) : 0;
}

} // namespace wc
