// The refill. Once the explosions are over, the board works out in rounds, all within one frame, where every piece
// goes: pieces fall one cell at a time along the fall links (through a portal from its exit into its entrance),
// slide diagonally into cells that nothing can fall into, leave the board at save zones (fairies) or at the bottom
// (Cheshires), and new pieces enter at the spawners. Each piece that moves collects one waypoint or more a round in
// its route, a waiting round repeating the point where it stands, so that all pieces walk in step; then every piece
// walks its route, a hundredth of a second after the one before, and the refill ends when all have arrived.
#include "board/board.h"
#include "board/tile.h"
#include "core/global_config.h"
#include "core/simple_pool.h"
#include "core/sound_manager.h"
#include "engine/random.h"
#include "engine/world.h"
#include "goals/butterfly.h"

#include <algorithm>
#include <spdlog/spdlog.h>
#include <vector>

namespace wc {

namespace {

constexpr float REFILL_PAUSE_SECONDS = 0.3f; // from the end of the explosions to the first round
constexpr float WALK_START_STEP = 0.01f;     // between the starts of two walks
// Where a fairy walks to as it leaves at a save zone: a little below the middle of the cell.
constexpr glm::vec3 FAIRY_EXIT_OFFSET{0, -0.15f, -0.5f};
// A ring of portals with a gap in it would turn round for ever; no real refill comes near this.
constexpr int MAX_REFILL_ROUNDS = 256;
constexpr const char* TILE_POOL = "Tile";
constexpr const char* BUTTERFLY_POOL = "ButterFly";
constexpr float BUTTERFLY_DEPTH = -6;                  // butterflies fly in front of everything on the board
constexpr glm::vec3 BUTTERFLY_TARGET_OFFSET{0, 0, -1}; // a butterfly lands just in front of its piece
constexpr glm::vec3 CELL_TILE = GlobalConfig::CELL_TILE_DISTANCE;
const glm::vec3 ONE_CELL_DOWN{0, -Board::m_CellSize, 0}; // a Cheshire walks one cell down off the board

glm::vec3 RestOn(const Cell& cell) {
    return cell.Object().Position() + CELL_TILE;
}

// One refill's rounds: the pieces that move, in the order they were first listed, and what each round did.
class RefillRounds {
public:
    explicit RefillRounds(Board& board)
        : m_Board(board), m_Arrived(std::size_t(board.Width()) * std::size_t(board.Height()), false) {}

    // One round; whether anything happened in it.
    bool Round() {
        std::fill(m_Arrived.begin(), m_Arrived.end(), false);
        std::fill(m_Flag.begin(), m_Flag.end(), false);
        bool found = FairyExits();
        for (bool moved = true; moved;) {
            moved = CheshireExits();
            moved = StraightFalls() || moved;
            found = found || moved;
        }
        found = DiagonalSlides() || found;
        found = Spawns() || found;
        Pauses();
        ++m_Round;
        return found;
    }
    int Rounds() const { return m_Round; }
    const std::vector<Tile*>& Tiles() const { return m_TileList; }

private:
    Cell* At(int row, int col) const { return m_Board.GetCellByRowAndColumn(row, col); }
    std::vector<bool>::reference Arrived(const Cell& cell) {
        return m_Arrived[std::size_t(cell.Position().row()) * std::size_t(m_Board.Width()) +
                         std::size_t(cell.Position().col())];
    }

    // A piece moves in this round: a piece new to the refill first waits where it stands for each round before.
    void List(Tile& tile) {
        const auto it = std::find(m_TileList.begin(), m_TileList.end(), &tile);
        if (it != m_TileList.end()) {
            m_Flag[std::size_t(it - m_TileList.begin())] = true;
            return;
        }
        m_TileList.push_back(&tile);
        m_Flag.push_back(true);
        const glm::vec3 here = tile.Object().Position();
        for (int r = 0; r < m_Round; ++r)
            tile.AddRoute(here, false);
    }
    // The piece leaves its cell and the board: it walks to `exit` and no cell holds it any more.
    void LeaveBoard(Cell& cell, Tile& tile, glm::vec3 exit) {
        cell.SetTile(nullptr);
        tile.SetCellOwner(nullptr);
        List(tile);
        tile.AddRoute(exit, false);
    }
    // The piece passes from one cell to another, and arrives there in this round.
    void Pass(Cell& from, Cell& to, bool portal) {
        Tile& tile = *from.GetTile();
        from.SetTile(nullptr);
        to.SetTile(&tile);
        tile.SetCellOwner(&to);
        List(tile);
        tile.AddRoute(RestOn(to), portal);
        Arrived(to) = true;
    }

    bool FairyExits() {
        bool found = false;
        for (int row = 0; row < m_Board.Height(); ++row)
            for (int col = 0; col < m_Board.Width(); ++col) {
                Cell* cell = At(row, col);
                Tile* tile = cell ? cell->GetTile() : nullptr;
                if (!tile || !tile->IsFairy() || !m_Board.GetSaveZoneByCell(*cell)) continue;
                m_FairyFree.push_back(tile);
                LeaveBoard(*cell, *tile, cell->Object().Position() + FAIRY_EXIT_OFFSET);
                found = true;
            }
        return found;
    }

    bool CheshireExits() {
        bool moved = false;
        for (int row = 0; row < m_Board.Height(); ++row)
            for (int col = 0; col < m_Board.Width(); ++col) {
                Cell* cell = At(row, col);
                Tile* tile = cell ? cell->GetTile() : nullptr;
                if (!tile || !tile->IsChesire() || Arrived(*cell) || cell->Down() ||
                    m_Board.IsThereAnyCellDown(row, col))
                    continue;
                LeaveBoard(*cell, *tile, RestOn(*cell) + ONE_CELL_DOWN);
                moved = true;
            }
        return moved;
    }

    // One cell down for every piece that can fall, from the bottom row up, so that a whole column moves at once.
    bool StraightFalls() {
        bool moved = false;
        for (int row = m_Board.Height() - 1; row >= 0; --row)
            for (int col = 0; col < m_Board.Width(); ++col) {
                Cell* cell = At(row, col);
                if (!cell || cell->IsEmpty() || cell->IsBlock()) continue;
                Cell* down = cell->Down();
                if (!down || down->IsBlock() || !down->IsEmpty() || Arrived(*down)) continue;
                Pass(*cell, *down, down->Position().col() != col);
                moved = true;
            }
        return moved;
    }

    // Into a cell below whose column is shut, so that nothing can fall into it straight: down to the left first,
    // then down to the right.
    bool DiagonalSlides() {
        bool found = false;
        for (int row = 0; row + 1 < m_Board.Height(); ++row)
            for (int col = 0; col < m_Board.Width(); ++col) {
                Cell* cell = At(row, col);
                if (!cell || cell->IsEmpty() || cell->IsBlock() || Arrived(*cell)) continue;
                const auto open = [this, row](Cell* to, int toCol) {
                    return to && !to->IsBlock() && to->IsEmpty() && m_Board.IsBlockAbove(row + 1, toCol);
                };
                Cell* to = nullptr;
                if (col > 0 && open(cell->DownLeft(), col - 1))
                    to = cell->DownLeft();
                else if (col < m_Board.Width() - 1 && open(cell->DownRight(), col + 1))
                    to = cell->DownRight();
                if (!to) continue;
                Pass(*cell, *to, false);
                found = true;
            }
        return found;
    }

    bool Spawns() {
        bool found = false;
        for (const auto& handle : m_Board.SpawnerList()) {
            const Spawner* spawner = handle.Get();
            Cell* cell = spawner ? At(spawner->Position().row(), spawner->Position().col()) : nullptr;
            if (!cell || cell->IsInvalid() || !cell->IsEmpty()) continue;
            TileType kind = TileType::COLOR;
            int colour = 0;
            if (m_Board.HasDropRules())
                m_Board.GetDropTileByRule(kind, colour, spawner->ID(), !m_FairyFree.empty());
            else
                m_Board.GetRandomTile(kind, colour);
            engine::GameObject* object =
                SimplePool::Spawn(TILE_POOL, RestOn(*cell) + glm::vec3(0, Board::m_CellSize, 0), 0);
            Tile* tile = object ? object->GetComponent<Tile>() : nullptr;
            if (!tile) continue;
            tile->SetOwner(*cell, false, false);
            tile->SetTile(kind, colour);
            List(*tile);
            tile->AddRoute(RestOn(*cell), false);
            found = true;
        }
        return found;
    }

    // A piece that moved in an earlier round but not in this one waits a round where it is.
    void Pauses() {
        for (std::size_t i = 0; i < m_TileList.size(); ++i)
            if (!m_Flag[i]) m_TileList[i]->AddRoute(m_TileList[i]->GetLastRoute(), false);
    }

    Board& m_Board;
    std::vector<Tile*> m_TileList;
    std::vector<bool> m_Flag;       // parallel to m_TileList: the piece moved in this round
    std::vector<Tile*> m_FairyFree; // fairies that left at a save zone in this refill
    std::vector<bool> m_Arrived;    // [row * width + col]: a piece arrived at this cell in this round
    int m_Round = 0;
};

} // namespace

bool Board::IsThereAnyCellDown(int row, int col) const {
    if (row >= m_Height - 1) return false;
    for (const auto& handle : m_WayList)
        if (const Way* way = handle.Get();
            way && way->IsOut() && way->Position().col() == col && way->Position().row() > row)
            return false;
    for (int r = row + 1; r < m_Height; ++r)
        if (IsBoardPositionValid(r, col)) return true;
    return false;
}

bool Board::HasDropRules() const {
    return m_DropRule.has_value();
}

bool Board::IsCellInList(const std::vector<Cell*>& list, int row, int col) {
    return std::any_of(list.begin(), list.end(),
                       [row, col](const Cell* cell) { return cell && cell->Position() == BoardPosition(row, col); });
}

std::vector<Tile*> Board::PickButterflyTargets(std::size_t count) {
    const auto plainPieces = [this](bool restingOnly) {
        std::vector<Tile*> found;
        for (int row = 0; row < m_Height; ++row)
            for (int col = 0; col < m_Width; ++col) {
                const Cell* cell = GetCellByRowAndColumn(row, col);
                Tile* tile = cell ? cell->GetTile() : nullptr;
                if (tile && tile->IsColor() && !(restingOnly && tile->IsMoving())) found.push_back(tile);
            }
        return found;
    };
    engine::Random& random = GetWorld().GameRandom();
    std::vector<Tile*> picked;
    std::vector<Tile*> targets = plainPieces(true);
    bool again = true; // once the resting pieces are taken, every plain piece may be taken once more
    while (picked.size() < count) {
        if (targets.empty()) {
            if (!again) break;
            again = false;
            targets = plainPieces(false);
            continue;
        }
        const auto pick = std::size_t(random.Range(0, int(targets.size())));
        picked.push_back(targets[pick]);
        targets.erase(targets.begin() + std::ptrdiff_t(pick));
    }
    return picked;
}

std::vector<engine::Handle<engine::GameObject>> Board::TakeButterfliesOff() {
    std::vector<engine::Handle<engine::GameObject>> flying;
    for (int row = 0; row < m_Height; ++row)
        for (int col = 0; col < m_Width; ++col) {
            Cell* cell = GetCellByRowAndColumn(row, col);
            Tile* tile = cell ? cell->GetTile() : nullptr;
            if (!tile || !tile->IsButterFly()) continue;
            cell->SetTile(nullptr);
            tile->SetCellOwner(nullptr);
            const glm::vec3 at = tile->Object().Position();
            if (SimplePool::Has(BUTTERFLY_POOL))
                if (engine::GameObject* butterfly =
                        SimplePool::Spawn(BUTTERFLY_POOL, glm::vec3(at.x, at.y, BUTTERFLY_DEPTH), 0))
                    flying.push_back(butterfly->Self());
            SimplePool::Despawn(tile->Object());
        }
    return flying;
}

void Board::LaunchButterflies(const std::vector<engine::Handle<engine::GameObject>>& butterflies,
                              RoutineWaiter& walks) {
    const std::vector<Tile*> targets = PickButterflyTargets(butterflies.size());
    for (std::size_t i = 0; i < butterflies.size(); ++i) {
        engine::GameObject* object = butterflies[i].Get();
        ButterFly* butterfly = object ? object->GetComponent<ButterFly>() : nullptr;
        if (!butterfly) continue;
        if (i >= targets.size()) { // nowhere to fly: it leaves rather than hang in the air over the board
            SimplePool::Despawn(*object);
            continue;
        }
        if (SoundManager* sound = SoundManager::Instance()) sound->PlayButterFlyStart();
        Tile& target = *targets[i];
        butterfly->SetTarget(&target, target.Object().Position() + BUTTERFLY_TARGET_OFFSET, target.Type(),
                             walks.Completion());
        butterfly->StartFly();
        walks.AddTask();
    }
}

engine::Routine Board::RefillBoard(bool /*wait*/) {
    co_await WaitForAllFinish(m_ExplosionRW);
    m_IsRefilling = true;
    if (m_IsPlaytest)
        co_await engine::EndOfFrame{};
    else
        co_await engine::WaitSeconds{REFILL_PAUSE_SECONDS};
    while (!CanAddForce()) // the pieces a push wave moves settle first
        co_await engine::NextFrame{};

    std::vector<engine::Handle<engine::GameObject>> butterflies = TakeButterfliesOff();
    RefillRounds rounds(*this);
    while (rounds.Round())
        if (rounds.Rounds() >= MAX_REFILL_ROUNDS) {
            spdlog::warn("the refill still moves pieces after {} rounds: a ring of portals with a gap? It stops there",
                         rounds.Rounds());
            break;
        }

    RoutineWaiter walks("RefillBoard1");
    float delay = 0;
    for (Tile* tile : rounds.Tiles()) {
        if (!m_IsPlaytest) delay += WALK_START_STEP;
        walks.AddTask();
        tile->StartMoveToOwner(delay, walks.Completion());
    }
    LaunchButterflies(butterflies, walks);
    co_await WaitForAllFinish(walks);
    m_IsRefilling = false;
    co_await engine::EndOfFrame{};
}

} // namespace wc
