// The board under a long run of random legal moves over every level the game ships, in play-test mode: after each
// move, once the board takes moves again, every invariant of a board at rest must hold. A level whose moves run out,
// or that has no legal move left after its shuffles, gives way to the next level of the folder, round and round.
//
// Each load of a level must leave as many objects active in the scene as its first load did: what a level leaves
// behind would otherwise pile up over a long run.
//
// WOBBLE_SOAK_MOVES sets the number of moves of each run (the default keeps the sanitizer build's runs short;
// tools/soak plays the long form), WOBBLE_SOAK_SEED one seed to play in place of the short form's several; a failure
// names the seed, the level and the move, so that it replays.
#include "board/tile.h"
#include "engine/random.h"
#include "soak_fixture.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace wc::testing {
namespace {

constexpr std::uint64_t DEFAULT_MOVES = 3'000;
constexpr std::array<std::uint64_t, 4> DEFAULT_SEEDS{1, 2, 3, 4};
constexpr int SPECIAL_EVERY = 6;  // about one move in six gets a special piece first
constexpr int BOOSTER_EVERY = 10; // and one in ten is a booster instead

// The seeds to play: the one WOBBLE_SOAK_SEED names, or the short form's.
std::vector<std::uint64_t> Seeds() {
    if (std::getenv("WOBBLE_SOAK_SEED")) return {EnvNumber("WOBBLE_SOAK_SEED", DEFAULT_SEEDS[0])};
    return {DEFAULT_SEEDS.begin(), DEFAULT_SEEDS.end()};
}

class SoakTest : public SoakFixture, public ::testing::WithParamInterface<std::uint64_t> {
protected:
    // A random cell that is no hole and holds a piece, as a tap on the board would pick.
    Cell* BoosterCell(engine::Random& random) {
        std::vector<Cell*> cells;
        for (int r = 0; r < board().Height(); ++r)
            for (int c = 0; c < board().Width(); ++c)
                if (Cell* cell = board().GetCellByRowAndColumn(r, c);
                    cell && !cell->IsInvalid() && cell->GetTile() && cell->GetTile()->IsReplaceAbleByCandyBag())
                    cells.push_back(cell);
        return cells.empty() ? nullptr : cells[std::size_t(random.Range(0, int(cells.size())))];
    }
};

TEST_P(SoakTest, RandomLegalMovesOverEveryLevelLeaveTheBoardSound) {
    const std::vector<LevelFile> levels = LevelFiles();
    if (levels.empty()) GTEST_SKIP() << "no levels yet";
    const std::uint64_t moves = EnvNumber("WOBBLE_SOAK_MOVES", DEFAULT_MOVES);
    const std::uint64_t seed = GetParam();
    world.GameRandom().Reseed(seed);
    std::size_t next = 0;
    LevelFile level;
    int levelMove = 0; // moves played since the level was loaded
    int loads = 0, stuck = 0, boosters = 0;
    std::map<std::string, std::size_t> objectsAtFirstLoad; // by level
    std::string leftBehind;                                // the first load that found more or fewer
    // Loads the next level of the folder that offers a legal move; false after a whole round of levels with none.
    const auto loadNext = [&] {
        for (std::size_t tries = 0; tries < levels.size(); ++tries) {
            level = levels[next++ % levels.size()];
            levelMove = 0;
            ++loads;
            const bool playable = LoadLevel(level);
            // A load that reshuffled may have cleared lines, and what stood on them, before the first move.
            if (!ShuffledAtLoad()) {
                const std::size_t objects = ActiveObjects();
                const auto [first, isFirst] = objectsAtFirstLoad.try_emplace(level.Name(), objects);
                if (!isFirst && objects != first->second && leftBehind.empty())
                    leftBehind = fmt::format("seed {}, level {}, load {}: {} objects active after the load, {} after "
                                             "its first",
                                             seed, level.Name(), loads, objects, first->second);
            }
            if (playable) return true;
            ++stuck;
        }
        return false;
    };
    ASSERT_TRUE(loadNext()) << "no level offers a legal move";
    engine::Random& random = world.GameRandom();
    for (std::uint64_t move = 1; move <= moves; ++move) {
        // Now and then a plain piece becomes a special, so that specials and their pairs are swapped often.
        if (random.Range(0, SPECIAL_EVERY) == 0) MakeSpecial(board(), random);
        // And now and then a booster is used on a random cell instead of a move.
        if (random.Range(0, BOOSTER_EVERY) == 0) {
            if (Cell* cell = BoosterCell(random)) {
                const auto type = BoosterType(random.Range(1, 5));
                const std::string where =
                    fmt::format("seed {}, level {}, move {}: booster {} on ({}, {})", seed, level.Name(), move,
                                int(type), cell->Position().row(), cell->Position().col());
                const std::vector<std::string> before = Rows();
                ASSERT_TRUE(UseBooster(type, *cell)) << where << ": still running after a minute";
                const std::vector<std::string> broken = BrokenInvariants();
                ASSERT_TRUE(broken.empty())
                    << where << ":\n  " << fmt::format("{}", fmt::join(broken, "\n  ")) << "\nthe board before:\n"
                    << fmt::format("{}", fmt::join(before, "\n"));
                ++boosters;
                continue;
            }
        }
        std::vector<std::pair<Cell*, Cell*>> legal = MovesLeft() ? LegalMoves() : decltype(legal){};
        if (legal.empty()) {
            if (MovesLeft()) ++stuck;
            ASSERT_TRUE(loadNext()) << fmt::format("seed {}, move {}: no level offers a legal move", seed, move);
            ASSERT_TRUE(leftBehind.empty()) << leftBehind;
            legal = LegalMoves();
        }
        const auto [a, b] = legal[std::size_t(random.Range(0, int(legal.size())))];
        ++levelMove;
        const std::string where = fmt::format("seed {}, level {}, move {} (move {} of the level), swap ({}, {}) with "
                                              "({}, {})",
                                              seed, level.Name(), move, levelMove, a->Position().row(),
                                              a->Position().col(), b->Position().row(), b->Position().col());
        const std::vector<std::string> before = Rows();
        ASSERT_TRUE(PlayMove(*a, *b)) << where << ": the board still holds the move after a minute\n"
                                      << fmt::format("{}", fmt::join(before, "\n"));
        const std::vector<std::string> broken = BrokenInvariants();
        ASSERT_TRUE(broken.empty()) << where << ":\n  " << fmt::format("{}", fmt::join(broken, "\n  "))
                                    << "\nthe board before the move:\n"
                                    << fmt::format("{}", fmt::join(before, "\n"));
    }
    RecordProperty("levels_loaded", loads);
    RecordProperty("levels_without_a_move", stuck);
    RecordProperty("boosters_used", boosters);
    const auto stranded = std::ranges::count_if(ActivePieces(), [](const Tile* t) { return !t->CellOwner(); });
    fmt::print("{} moves, seed {}: {} level loads, {} left for want of a legal move, {} boosters used, {} pieces left "
               "off the board\n",
               moves, seed, loads, stuck, boosters, stranded);
}

INSTANTIATE_TEST_SUITE_P(Seeds, SoakTest, ::testing::ValuesIn(Seeds()),
                         [](const ::testing::TestParamInfo<std::uint64_t>& seed) {
                             return "Seed" + std::to_string(seed.param);
                         });

} // namespace
} // namespace wc::testing
