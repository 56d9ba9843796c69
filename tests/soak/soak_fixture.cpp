/*
 * Drives a real board without a window: it lists the levels on disk, loads one, finds or plays
 * moves and boosters, then reports what is wrong once the board has settled. Loading, playing and
 * using a booster share one pattern: start the work, then step the world frame by frame, up to a
 * fixed limit, until the board's lock flags clear. The invariant check compares the grid's view of
 * its pieces with the scenes' view of the same pieces, so it is meaningful only after such a wait
 * has succeeded. The free functions take any board and world, and the fixture's methods of the
 * same name pass in its own.
 */
#include "soak_fixture.h"

#include "board/tile.h"
#include "core/game_manager.h"
#include "core/refrigerator.h"
#include "engine/random.h"
#include "engine/world.h"
#include "goals/mission_manager.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <fmt/format.h>
#include <regex>
#include <unistd.h>

namespace wc::testing {

namespace fs = std::filesystem;

namespace {

constexpr int SETTLE_FRAMES = 60 * 60; // a minute of game time for one move and its cascades

// Callers may pass a position one past the last row or column. The pointer is fetched first but
// followed only after the position has proved valid, so the order of the conditions matters.
bool Movable(const Board& board, int row, int col) {
    const Cell* cell = board.GetCellByRowAndColumn(row, col);
    return board.IsBoardPositionValid(row, col) && cell->GetTile() && !cell->IsBlock();
}

// The object and its children that are active.
std::size_t ActiveIn(const engine::GameObject& object) {
    std::size_t n = object.ActiveInHierarchy() ? 1 : 0;
    for (const auto& child : object.Children())
        n += ActiveIn(*child);
    return n;
}

} // namespace

std::string LevelFile::Name() const {
    return (isEvent ? "ev_" : "") + std::to_string(number);
}

std::vector<LevelFile> LevelFiles() {
    // The whole file name must match, so "7.json" and "ev_2.json" are levels while "07.json",
    // "0.json" and "ev_2.json.bak" are skipped. The optional first group tells an event level from
    // a main one.
    const std::regex levelName(R"((ev_)?([1-9][0-9]*)\.json)");
    std::vector<LevelFile> levels;
    for (const auto& entry : fs::directory_iterator(WOBBLE_LEVELS_DIR)) {
        const std::string name = entry.path().filename().string();
        std::smatch m;
        if (std::regex_match(name, m, levelName)) levels.push_back({std::stoi(m[2].str()), m[1].matched});
    }
    // A directory is read in no particular order, so a seed replays the same levels only because
    // of this sort. False comes before true, and numbers compare as numbers: 2, 10, ev_1.
    std::ranges::sort(levels, [](const LevelFile& a, const LevelFile& b) {
        return std::pair(a.isEvent, a.number) < std::pair(b.isEvent, b.number);
    });
    return levels;
}

std::uint64_t EnvNumber(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    if (!text) return fallback;
    std::uint64_t value = 0;
    const char* end = text + std::char_traits<char>::length(text);
    // The whole text must be digits that fit 64 bits. "12x" parses as 12 but stops before the end,
    // and an empty, negative or too large value gives an error; each yields the fallback.
    const auto [at, error] = std::from_chars(text, end, value);
    return error == std::errc() && at == end ? value : fallback;
}

// The process id in the folder name keeps test processes that run side by side out of each other's
// files.
SoakFixture::SoakFixture() : m_Dir(fs::temp_directory_path() / ("wobblecrest-soak-" + std::to_string(getpid()))) {
    fs::create_directories(m_Dir);
    m_Content = std::make_unique<platform::Content>(m_Dir, fs::path(WOBBLE_LEVELS_DIR), "soak_tests");
    // Play-test mode cuts the presentation short; the board reads it when it starts, so the scene starts again.
    Refrigerator::Instance().SetPlaytestEnabled(true);
    world.CreateObject("GameManager").AddComponent<GameManager>(*m_Store, *m_Content);
    world.UnloadScene("PlayScene");
    Steps(1);
    world.LoadScene("PlayScene");
    SimplePool::Preload(m_Templates.cell, 81, "Cell");
    SimplePool::Preload(m_Templates.tile, 81, "Tile");
    m_Mission = &world.CreateObject("MissionManager").AddComponent<MissionManager>();
    Steps(1);
}

SoakFixture::~SoakFixture() {
    // With an error code the removal reports a failure instead of throwing, and an exception
    // leaving a destructor would end the test program.
    std::error_code ignored;
    fs::remove_all(m_Dir, ignored);
}

bool SoakFixture::LoadLevel(const LevelFile& level) {
    Refrigerator::Instance().SetIsEvent(level.isEvent);
    board().LoadLevel(level.number, level.isEvent);
    Steps(1); // the random starting pieces take their colours
    // A board dealt without a move reshuffles itself, and holds the next move until its pieces have landed.
    m_ShuffledAtLoad = false;
    // The wait only ever sets the flag, so it has to be cleared before each load. False covers
    // both a board that never settled and one that settled without a legal move; the moves are not
    // searched in the first case.
    return StepUntilTheBoardTakesMoves(&m_ShuffledAtLoad) && !LegalMoves().empty();
}

// The board is looked at before each step, so one that is already free costs no frame, and a
// reshuffle under way on entry is still noticed.
bool SoakFixture::StepUntilTheBoardTakesMoves(bool* shuffled) {
    for (int i = 0; i < SETTLE_FRAMES; ++i) {
        if (board().CanMove() && !board().IsBoardLockedDuringMove()) return true;
        if (shuffled && board().isShuffling()) *shuffled = true;
        Steps(1);
    }
    return false;
}

std::vector<std::pair<Cell*, Cell*>> LegalMoves(Board& b) {
    std::vector<std::pair<Cell*, Cell*>> moves;
    for (int row = 0; row < b.Height(); ++row)
        for (int col = 0; col < b.Width(); ++col) {
            if (!Movable(b, row, col)) continue;
            Cell& cell = *b.GetCellByRowAndColumn(row, col);
            // Looking only right and down meets each pair once: (2, 3) with (2, 4) is found from
            // (2, 3) and not again from (2, 4). The list's order follows the grid, so a random
            // index picks the same swap on replay.
            for (const auto [r, c] : {std::pair(row, col + 1), std::pair(row + 1, col)})
                if (Movable(b, r, c) && b.IsGoodMove(cell, *b.GetCellByRowAndColumn(r, c)))
                    moves.emplace_back(&cell, b.GetCellByRowAndColumn(r, c));
        }
    return moves;
}

void MakeSpecial(Board& b, engine::Random& random) {
    std::vector<Tile*> plain;
    for (int r = 0; r < b.Height(); ++r)
        for (int c = 0; c < b.Width(); ++c)
            if (Cell* cell = b.GetCellByRowAndColumn(r, c); cell && cell->GetTile() && cell->GetTile()->IsColor())
                plain.push_back(cell->GetTile());
    // With no plain piece nothing is drawn from the generator, and the board stays as it is.
    if (plain.empty()) return;
    Tile& tile = *plain[std::size_t(random.Range(0, int(plain.size())))];
    static constexpr std::array SPECIALS{TileType::VERTICAL, TileType::HORIZONAL, TileType::WRAPPED, TileType::BOMB};
    // The piece keeps its cell and its colour; only its kind changes.
    tile.SetTile(SPECIALS[std::size_t(random.Range(0, int(SPECIALS.size())))], tile.Color());
}

std::vector<std::pair<Cell*, Cell*>> SoakFixture::LegalMoves() {
    return testing::LegalMoves(board());
}

// The wait checks the board before its first step, so the swap must already hold the board when
// StartRoutine returns, or this would answer true with the move still ahead.
bool SoakFixture::PlayMove(Cell& a, Cell& b) {
    world.StartRoutine(board().Object(), board().SwapCell(a, b));
    return StepUntilTheBoardTakesMoves();
}

// The booster is added to the stock before it is selected and used. The loop watches the booster's
// own lock, not the move lock that PlayMove waits on.
bool SoakFixture::UseBooster(BoosterType type, Cell& cell) {
    GameManager::Instance()->AddBoost(int(type), 1);
    board().OnBoosterSelecte(int(type));
    world.StartRoutine(board().Object(), board().OnUseBoost(cell));
    for (int i = 0; i < SETTLE_FRAMES; ++i) {
        if (!board().IsBoardLockedDuringBoost()) return true;
        Steps(1);
    }
    return false;
}

bool SoakFixture::MovesLeft() const {
    return m_Mission->IsMovesLeft();
}

std::size_t SoakFixture::ActiveObjects() const {
    std::size_t n = 0;
    for (const engine::Scene* scene : world.LoadedScenes())
        for (const auto& root : scene->Roots())
            n += ActiveIn(*root);
    return n;
}

// The search goes through the scenes rather than the grid, so it also finds a piece that no cell
// holds.
std::vector<const Tile*> ActivePieces(const engine::World& world) {
    std::vector<const Tile*> pieces;
    for (const engine::Scene* scene : world.LoadedScenes())
        for (const auto& root : scene->Roots())
            for (const Tile* tile : root->GetComponentsInChildren<Tile>())
                if (tile->Object().ActiveInHierarchy()) pieces.push_back(tile);
    return pieces;
}

std::vector<const Tile*> SoakFixture::ActivePieces() const {
    return testing::ActivePieces(world);
}

std::vector<std::string> SoakFixture::BrokenInvariants() {
    return testing::BrokenInvariants(board(), world);
}

// Faults are collected rather than stopping at the first, so one failure shows the whole state.
// The first pass goes from cells to pieces, the second from active pieces back to cells; a broken
// link may therefore be reported by both.
std::vector<std::string> BrokenInvariants(Board& b, const engine::World& world) {
    std::vector<std::string> broken;
    for (int row = 0; row < b.Height(); ++row)
        for (int col = 0; col < b.Width(); ++col) {
            const Cell* cell = b.GetCellByRowAndColumn(row, col);
            if (!cell) {
                broken.push_back(fmt::format("no cell at ({}, {})", row, col));
                continue;
            }
            const Tile* tile = cell->GetTile();
            if (!tile) continue;
            if (cell->IsInvalid()) broken.push_back(fmt::format("a piece on the hole at ({}, {})", row, col));
            if (tile->Type() == TileType::GREEN_JELLY) // it only ever flies from a fountain to its order
                broken.push_back(fmt::format("a green jelly stands on ({}, {})", row, col));
            if (tile->CellOwner() != cell)
                broken.push_back(fmt::format("the piece of ({}, {}) points at another cell", row, col));
            if (!tile->Object().ActiveInHierarchy())
                broken.push_back(fmt::format("the piece of ({}, {}) is back in its pool", row, col));
        }
    for (const Tile* tile : ActivePieces(world)) {
        const Cell* owner = tile->CellOwner();
        const glm::vec3 at = tile->Object().Position();
        const std::string name = fmt::format("{} (kind {}, colour {}, at {:.2f}, {:.2f})", tile->Object().Name(),
                                             int(tile->Type()), tile->Color(), at.x, at.y);
        if (!owner) {
            broken.push_back(fmt::format("the piece {} stands on no cell", name));
            continue;
        }
        const BoardPosition p = owner->Position();
        // Identity is what counts: the grid must hold this very cell at the position the cell
        // claims, not merely some cell there.
        if (b.GetCellByRowAndColumn(p.row(), p.col()) != owner)
            broken.push_back(fmt::format("the piece {} stands on a cell outside the grid", name));
        else if (owner->GetTile() != tile)
            broken.push_back(
                fmt::format("the piece {} points at ({}, {}), which holds another", name, p.row(), p.col()));
        if (tile->IsMoving()) broken.push_back(fmt::format("the piece {} is still moving", name));
        if (tile->IsFlying()) broken.push_back(fmt::format("the piece {} is still flying", name));
        if (tile->StunStatus() < 0 || tile->StunStatus() > 2)
            broken.push_back(fmt::format("the piece {} is dazed for {} passes", name, tile->StunStatus()));
        // A gift box carries its hit points in the colour field, so a value below 1 means it
        // should already be gone.
        if (tile->IsGiftBox() && tile->Color() < 1)
            broken.push_back(fmt::format("the gift box {} stands with no hit points", name));
        // Every move ends with a refill, which sends every butterfly off.
        if (tile->IsButterFly() && b.GetCurrentMove() > 0)
            broken.push_back(fmt::format("the butterfly {} is still on the board after a move", name));
    }
    if (!b.ExplosionWaiter().IsCompleted()) broken.emplace_back("the join counter \"main\" is not complete");
    if (b.FishFlying() != 0) broken.push_back(fmt::format("{} pieces still flying to a goal", b.FishFlying()));
    if (b.IsBoardLockedDuringMove() || !b.CanMove()) broken.emplace_back("the board is still locked");
    if (b.isShuffling()) broken.emplace_back("the board is still shuffling");
    return broken;
}

std::vector<std::string> SoakFixture::Rows() {
    std::vector<std::string> rows;
    const Board& b = board();
    for (int row = 0; row < b.Height(); ++row) {
        std::string line;
        for (int col = 0; col < b.Width(); ++col) {
            const Cell* cell = b.GetCellByRowAndColumn(row, col);
            const Tile* tile = cell ? cell->GetTile() : nullptr;
            // The hole is tested before the piece, so a piece wrongly standing on a hole is drawn
            // as '#'; BrokenInvariants is what reports it.
            if (!cell || cell->IsInvalid())
                line += '#';
            else if (!tile)
                line += '_';
            else if (tile->IsColor())
                line += tile->Color() >= 0 && tile->Color() < 6 ? "BOPGRY"[tile->Color()] : '.';
            else
                line += '*';
        }
        rows.push_back(line);
    }
    return rows;
}

} // namespace wc::testing
