/*
 * Picks one cell for the jam to take and plays the take-over. SpawnJamIfNeeded looks for cells
 * beside jam and, when there are none, falls back to SpawnRandomJam, which looks beside spiders.
 * Both collect their cells with JamCandidates, draw one with Pick and wait for TurnToJam, which
 * shows the spider, pauses and then changes the cell.
 */
#include "goals/jam_spread.h"

#include "board/board.h"
#include "board/tile.h"
#include "board/tile_views.h"
#include "core/global_config.h"
#include "core/simple_pool.h"
#include "core/sound_manager.h"
#include "engine/animator.h"
#include "engine/random.h"
#include "engine/world.h"

#include <array>

namespace wc {

namespace {

constexpr const char* SPIDER_POOL = "Spider";
constexpr const char* TILE_POOL = "Tile";
constexpr const char* JAM_GROWS = "jamGrow"; // the piece's state: the jam swells up over the cell
constexpr float SPREAD_SECONDS = 1;          // the spider drops in and sits before the jam takes the cell
constexpr float SEED_SECONDS = 0.3f;         // a seeding spider only has to land
constexpr std::array<BoardPosition, 4> SIDES{{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}}; // up, down, left, right

// An empty cell qualifies; a cell that already holds jam does not, so every take-over adds a jam
// cell.
bool JamMayTake(const Cell& cell) {
    if (cell.IsInvalid() || cell.HasNetLock()) return false;
    const Tile* piece = cell.GetTile();
    return !piece || (!piece->IsJam() && piece->IsAffectedBySpider());
}

bool HasNeighbourOfKind(const Board& board, BoardPosition at, TileType kind) {
    for (const BoardPosition side : SIDES) {
        const Cell* next = board.GetCellByRowAndColumn(at.row() + side.row(), at.col() + side.col());
        if (next && !next->IsInvalid() && next->GetTile() && next->GetTile()->Type() == kind) return true;
    }
    return false;
}

// One of the candidates, drawn uniformly from the game's numbers.
Cell& Pick(Board& board, const std::vector<BoardPosition>& candidates) {
    // Range leaves out its upper bound: three candidates give index 0, 1 or 2. The list must not
    // be empty, which both callers check first.
    const BoardPosition at = candidates[std::size_t(board.GetWorld().GameRandom().Range(0, int(candidates.size())))];
    return *board.GetCellByRowAndColumn(at.row(), at.col());
}

// A spider drops in on the cell, sits there for `seconds` and leaves; then the cell turns to jam.
engine::Routine TurnToJam(Board& board, Cell& cell, float seconds) {
    // The cell and the spider are held by handles, since either may be gone when the wait ends.
    const engine::Handle<Cell> target = engine::MakeHandle(cell);
    const glm::vec3 rest = cell.Object().Position() + GlobalConfig::CELL_TILE_DISTANCE;
    engine::GameObject* spider = SimplePool::Has(SPIDER_POOL) ? SimplePool::Spawn(SPIDER_POOL, rest, 0) : nullptr;
    const engine::Handle<engine::GameObject> shown = spider ? spider->Self() : engine::Handle<engine::GameObject>{};
    if (spider)
        if (auto* view = spider->GetComponent<Spider>()) view->PlayAppearAnimation();
    co_await engine::WaitSeconds{seconds};

    // A spider that is no longer active is left alone, so it is not handed back to the pool here.
    if (engine::GameObject* back = shown.Get(); back && back->ActiveSelf()) SimplePool::Despawn(*back);
    Cell* turned = target.Get();
    if (!turned) co_return; // the level was taken down meanwhile
    Tile* piece = turned->GetTile();
    // A piece on the cell is turned to jam in place; an empty cell first gets a tile from the
    // pool, which is then given to the cell as its owner.
    if (piece) {
        piece->SetTile(TileType::JAM, 0);
    } else if (engine::GameObject* made = SimplePool::Spawn(TILE_POOL, rest, 0)) {
        piece = made->GetComponent<Tile>();
        piece->SetTile(TileType::JAM, 0);
        piece->SetOwner(*turned, true, true);
    }
    if (piece && !board.IsPlaytest())
        if (engine::Animator* animator = piece->GetAnimator()) animator->Play(JAM_GROWS);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySpawnJam();
}

} // namespace

std::vector<BoardPosition> JamCandidates(const Board& board, TileType beside) {
    std::vector<BoardPosition> candidates;
    for (int row = 0; row < board.Height(); ++row)
        for (int col = 0; col < board.Width(); ++col) {
            const Cell* cell = board.GetCellByRowAndColumn(row, col);
            // A cell is listed once however many matching neighbours it has, so two jam neighbours
            // do not double its chance in the draw.
            if (cell && JamMayTake(*cell) && HasNeighbourOfKind(board, {row, col}, beside))
                candidates.push_back({row, col});
        }
    return candidates;
}

engine::Routine SpawnJamIfNeeded(Board& board) {
    const std::vector<BoardPosition> candidates = JamCandidates(board, TileType::JAM);
    if (candidates.empty()) {
        // No cell beside jam can be taken, either because there is no jam or because it is closed
        // in; without a spider the move then adds none.
        Tile* spider = board.GetRandomSpider();
        if (!spider) co_return;
        spider->PlaySpiderSpawn();
        co_await SpawnRandomJam(board);
        co_return;
    }
    co_await TurnToJam(board, Pick(board, candidates), SPREAD_SECONDS);
}

engine::Routine SpawnRandomJam(Board& board) {
    // The search covers every spider on the board, so the cell taken need not be beside the one
    // that shot its net.
    const std::vector<BoardPosition> candidates = JamCandidates(board, TileType::SPIDER);
    if (candidates.empty()) co_return;
    co_await TurnToJam(board, Pick(board, candidates), SEED_SECONDS);
}

} // namespace wc
