#include "goals/chicken_run.h"

#include "board/board.h"
#include "board/cell.h"
#include "board/chicken.h"
#include "board/tile.h"
#include "core/game_manager.h"
#include "core/global_config.h"
#include "core/simple_pool.h"
#include "core/sound_manager.h"
#include "engine/tween.h"
#include "engine/world.h"
#include "goals/mission_manager.h"

#include <array>
#include <deque>
#include <optional>

namespace wc {

namespace {

constexpr float START_SECONDS = 0.5f; // she gathers herself before the first step
constexpr float STEP_SECONDS = 0.2f;  // one grass cell
constexpr float HOME_SECONDS = 0.5f;  // the last step, into the house
constexpr int NOT_REACHED = -1;
// The order the neighbours are tried in: up, left, down, right.
constexpr std::array<BoardPosition, 4> NEIGHBOURS{{{-1, 0}, {0, -1}, {1, 0}, {0, 1}}};
constexpr const char* CHICK_NAME = "Chicken Fly";

// The board's cells as one flat list, sized to the board.
struct Grid {
    int width = 0, height = 0;
    bool Inside(BoardPosition p) const { return p.row() >= 0 && p.row() < height && p.col() >= 0 && p.col() < width; }
    std::size_t Index(BoardPosition p) const {
        return std::size_t(p.row()) * std::size_t(width) + std::size_t(p.col());
    }
    BoardPosition At(int index) const { return {index / width, index % width}; }
};

// The breadth-first search over grass from (row, col): the first house found, or none. With `from`, every cell the
// search reaches (the house too) records the flat index of the cell it was reached from.
std::optional<BoardPosition> SearchGrass(const Board& board, BoardPosition start, std::vector<int>* from) {
    const Grid grid{board.Width(), board.Height()};
    if (!grid.Inside(start)) return std::nullopt;
    std::vector<bool> visited(std::size_t(grid.width) * std::size_t(grid.height), false);
    if (from) from->assign(visited.size(), NOT_REACHED);
    std::deque<BoardPosition> queue{start};
    visited[grid.Index(start)] = true;
    while (!queue.empty()) {
        const BoardPosition here = queue.front();
        queue.pop_front();
        for (const BoardPosition step : NEIGHBOURS) {
            const BoardPosition next = here + step;
            if (!grid.Inside(next) || !board.IsBoardPositionValid(next) || visited[grid.Index(next)]) continue;
            const Cell& cell = *board.GetCellByRowAndColumn(next.row(), next.col());
            const bool grass = cell.cellType() == CellType::CELL_CHICKEN_PATH;
            const Tile* piece = cell.GetTile();
            const bool house = piece && piece->IsChickenTarget();
            if (from && (grass || house)) (*from)[grid.Index(next)] = int(grid.Index(here));
            if (grass) {
                visited[grid.Index(next)] = true;
                queue.push_back(next);
            }
            if (house) return next;
        }
    }
    return std::nullopt;
}

Tile* PieceAt(const Board& board, int row, int col) {
    const Cell* cell = board.GetCellByRowAndColumn(row, col);
    return cell ? cell->GetTile() : nullptr;
}

// The way she heads from one cell to its neighbour.
int DirectionOf(BoardPosition from, BoardPosition to) {
    if (from.row() == to.row()) return to.col() > from.col() ? Chicken::RIGHT : Chicken::LEFT;
    return to.row() > from.row() ? Chicken::DOWN : Chicken::UP;
}

void Cue(void (SoundManager::*cue)()) {
    if (SoundManager* sound = SoundManager::Instance()) (sound->*cue)();
}

} // namespace

bool IsChickenCouldReachTarget(const Board& board, int row, int col) {
    return SearchGrass(board, {row, col}, nullptr).has_value();
}

std::vector<BoardPosition> ChickenPathToTarget(const Board& board, int row, int col) {
    std::vector<int> from;
    const std::optional<BoardPosition> house = SearchGrass(board, {row, col}, &from);
    if (!house) return {};
    const Grid grid{board.Width(), board.Height()};
    const int start = int(grid.Index({row, col}));
    std::vector<BoardPosition> path{*house};
    for (int at = from[grid.Index(*house)]; at != start && at != NOT_REACHED; at = from[std::size_t(at)])
        path.push_back(grid.At(at));
    return path;
}

bool IsAllChickenReleased(const Board& board) {
    for (int row = 0; row < board.Height(); ++row)
        for (int col = 0; col < board.Width(); ++col)
            if (const Tile* piece = PieceAt(board, row, col);
                piece && piece->IsChicken() && !IsChickenCouldReachTarget(board, row, col))
                return false;
    return true;
}

engine::Routine coReleaseChicken(Board& board) {
    for (bool ran = true; ran;) {
        ran = false;
        for (int row = 0; row < board.Height(); ++row)
            for (int col = 0; col < board.Width(); ++col) {
                const Tile* piece = PieceAt(board, row, col);
                if (!piece || !piece->IsChicken() || !IsChickenCouldReachTarget(board, row, col)) continue;
                ran = true;
                co_await ChickenRunToTarget(board, row, col);
            }
        // The run leaves her cells empty and may have trampled pieces: the board fills and matches again, and the
        // new grass may open the way for a chicken that could not go before.
        co_await board.MatchEndFill();
    }
}

engine::Routine ChickenRunToTarget(Board& board, int row, int col) {
    const std::vector<BoardPosition> path = ChickenPathToTarget(board, row, col);
    Cell* start = board.GetCellByRowAndColumn(row, col);
    Tile* piece = start ? start->GetTile() : nullptr;
    if (path.empty() || !piece || !piece->IsChicken()) co_return;
    const engine::Handle<Tile> hen = engine::MakeHandle(*piece);
    engine::Tweens& tweens = board.GetWorld().GetTweens();
    const auto view = [&hen] {
        Tile* chicken = hen.Get();
        return chicken ? chicken->GetChicken() : nullptr;
    };
    // A play test fires no piece's animation triggers; she still heads each way she steps.
    const bool animate = !board.IsPlaytest();

    // She leaves her cell at once, for the refill to fill later.
    start->SetTile(nullptr);
    piece->SetCellOwner(nullptr);
    Cue(&SoundManager::PlayChickenStartSound);
    if (Chicken* chicken = view(); chicken && animate) chicken->StartRun();
    co_await engine::WaitSeconds{START_SECONDS};

    BoardPosition at{row, col};
    for (std::size_t step = path.size() - 1; step > 0; --step) {
        const BoardPosition next = path[step];
        Cell* cell = board.GetCellByRowAndColumn(next.row(), next.col());
        if (Tile* trodden = cell->GetTile(); trodden && trodden->IsExplodeInCombo())
            trodden->StartExplode(false, glm::vec3(0), true, false);
        Cue(&SoundManager::PlayChickenStepSound);
        if (Tile* chicken = hen.Get())
            tweens.Move(chicken->Object(), cell->Object().Position() + GlobalConfig::CELL_TILE_DISTANCE, STEP_SECONDS);
        if (Chicken* chicken = view()) chicken->SetDirection(DirectionOf(at, next));
        at = next;
        co_await engine::WaitSeconds{STEP_SECONDS};
    }

    const Cell& house = *board.GetCellByRowAndColumn(path.front().row(), path.front().col());
    const glm::vec3 home = house.Object().Position() + GlobalConfig::CELL_TILE_DISTANCE;
    Cue(&SoundManager::PlayChickenStepSound);
    if (Tile* chicken = hen.Get()) tweens.Move(chicken->Object(), home, HOME_SECONDS);
    if (Chicken* chicken = view(); chicken && animate) chicken->PlayFinish();
    co_await engine::WaitSeconds{HOME_SECONDS};

    if (engine::GameObject* made = SimplePool::Spawn("Tile", home, 0))
        if (Tile* chick = made->GetComponent<Tile>()) {
            chick->SetTile(TileType::CHICKEN_FLY, 0);
            made->SetName(CHICK_NAME);
            if (MissionManager* goals = GameManager::CurrentMissionMgr())
                goals->OnChickenRelease(*chick);
            else
                SimplePool::Despawn(*made); // with no goal keeper no one flies her to the goal
        }
    if (Tile* chicken = hen.Get()) SimplePool::Despawn(chicken->Object());
}

} // namespace wc
