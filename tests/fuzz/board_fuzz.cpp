// A level the reader accepts must also play: any accepted level document, with the drop-rule text after it, is
// loaded into the real play scene headless, a few moves are played on it and the level runs on for a while, and
// nothing may crash, overflow or leave the board unsound.
//
// The input is the level document, then optionally a zero byte and the level's drop-rule text; without the zero
// byte the level has no rule file. The run's seed is taken from the input, so a finding replays as it was found.
// Both go in as loose level files, so the board reads them through its own loader, as the game reads any level.
#include "board/board.h"
#include "board/level_info.h"
#include "board/tile.h"
#include "core/game_manager.h"
#include "core/refrigerator.h"
#include "engine/random.h"
#include "engine/world.h"
#include "goals/mission_manager.h"
#include "platform/content.h"
#include "platform/settings_store.h"
#include "scenes/first_scene.h"
#include "scenes/play_scene.h"
#include "services/online_link.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <spdlog/spdlog.h>
#include <string_view>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using wc::Board;
using wc::Cell;

constexpr double FRAME = 1.0 / 60;
constexpr int MOVES = 3;             // moves played on each level
constexpr int MOVE_FRAMES = 60 * 20; // the most a move and its cascades may take before the run stops
constexpr int AFTER_FRAMES = 60 * 3; // the level runs on after its moves: an end, its bonus, its panel
constexpr std::uint64_t FNV_OFFSET = 14695981039346656037ull, FNV_PRIME = 1099511628211ull;

// The content the runs share: no pictures, and a folder of loose level files that each run writes its level into.
struct Shared {
    fs::path dir = fs::temp_directory_path() / ("wobblecrest-board-fuzz-" + std::to_string(getpid()));
    fs::path levels = dir / "levels";
    std::unique_ptr<wc::platform::Content> content;
    Shared() {
        fs::create_directories(levels);
        content = std::make_unique<wc::platform::Content>(dir, levels, "fuzz_board");
    }
    ~Shared() {
        content.reset();
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
};

std::uint64_t SeedOf(std::string_view bytes) {
    std::uint64_t hash = FNV_OFFSET;
    for (const char c : bytes)
        hash = (hash ^ std::uint8_t(c)) * FNV_PRIME;
    return hash;
}

void Write(const fs::path& file, std::string_view text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), std::streamsize(text.size()));
}

bool Movable(const Board& board, int row, int col) {
    const Cell* cell = board.GetCellByRowAndColumn(row, col);
    return board.IsBoardPositionValid(row, col) && cell->GetTile() && !cell->IsBlock();
}

// Every neighbour pair of movable pieces, and whether the board takes their swap as a move.
std::vector<std::pair<Cell*, Cell*>> Swaps(Board& board, bool goodOnly) {
    std::vector<std::pair<Cell*, Cell*>> swaps;
    for (int row = 0; row < board.Height(); ++row)
        for (int col = 0; col < board.Width(); ++col) {
            if (!Movable(board, row, col)) continue;
            Cell* a = board.GetCellByRowAndColumn(row, col);
            for (const auto [r, c] : {std::pair(row, col + 1), std::pair(row + 1, col)}) {
                if (!Movable(board, r, c)) continue;
                Cell* b = board.GetCellByRowAndColumn(r, c);
                if (!goodOnly || board.IsGoodMove(*a, *b)) swaps.emplace_back(a, b);
            }
        }
    return swaps;
}

// The board at rest holds together: a cell in every slot, no piece on a hole, and each piece and its cell point
// at each other.
void CheckSound(const Board& board) {
    for (int row = 0; row < board.Height(); ++row)
        for (int col = 0; col < board.Width(); ++col) {
            const Cell* cell = board.GetCellByRowAndColumn(row, col);
            if (!cell) __builtin_trap();
            const wc::Tile* tile = cell->GetTile();
            if (!tile) continue;
            if (cell->IsInvalid() || tile->CellOwner() != cell || !tile->Object().ActiveInHierarchy()) __builtin_trap();
        }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    spdlog::set_level(spdlog::level::off); // a broken level logs a line a run: the fuzzer's own output matters
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Shared shared;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\0');
    const std::string_view document = input.substr(0, split);
    if (!wc::LevelInfo::LoadFromJson(document)) return 0; // refused whole: the level tests see to that
    Write(shared.levels / "1.json", document);
    if (split == std::string_view::npos)
        fs::remove(shared.levels / "1_rule.txt");
    else
        Write(shared.levels / "1_rule.txt", input.substr(split + 1));

    const std::uint64_t seed = SeedOf(input);
    auto store = wc::platform::SettingsStore::Open(":memory:");
    {
        wc::OnlineLink offline({}, std::make_unique<wc::online::LogNotifier>()); // no server: no advert, no push
        wc::engine::World world(wc::engine::World::Options{seed, true});
        wc::RegisterFirstScene(world, *store, *shared.content, nullptr, offline, {});
        wc::RegisterPlayScene(world);
        world.LoadScene("FirstScene");
        wc::Refrigerator& fridge = wc::Refrigerator::Instance();
        fridge.SetPlaytestEnabled(true); // the presentation cut short: more levels a second
        fridge.SetLevelToPlay(1);
        fridge.SetIsEvent(false);
        world.LoadScene("PlayScene");
        world.Step(FRAME);
        const wc::GameManager* manager = wc::GameManager::Instance();
        Board* board = manager ? manager->BoardInstance() : nullptr;
        if (!board) __builtin_trap();
        const wc::MissionManager* goals = wc::GameManager::CurrentMissionMgr();
        // As a player's: a move once the board takes one, after the intro and each move's cascade.
        const auto takesMoves = [&] {
            return board->LevelStarted() && !board->LevelEnded() && board->CanMove() &&
                   !board->IsBoardLockedDuringMove() && !board->isShuffling() && goals && goals->IsMovesLeft();
        };
        wc::engine::Random pick(seed);
        for (int move = 0; move < MOVES; ++move) {
            int frames = 0;
            for (; frames < MOVE_FRAMES && !takesMoves(); ++frames)
                world.Step(FRAME);
            // A level may end, or a rule that drops a single colour may cascade for ever: neither is a fault.
            if (frames == MOVE_FRAMES) break;
            CheckSound(*board);
            // Mostly moves that make something, now and then one that slides back.
            std::vector<std::pair<Cell*, Cell*>> swaps = Swaps(*board, pick.Range(0, 4) != 0);
            if (swaps.empty()) swaps = Swaps(*board, false);
            if (swaps.empty()) break;
            const auto [a, b] = swaps[std::size_t(pick.Range(0, int(swaps.size())))];
            world.StartRoutine(board->Object(), board->SwapCell(*a, *b));
        }
        for (int frame = 0; frame < AFTER_FRAMES; ++frame)
            world.Step(FRAME);
    }
    return 0;
}
