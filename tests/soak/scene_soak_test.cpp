// The board under random legal moves in the play scene as the game builds it, with every level's mode and its
// figures (the guest and her order box, the dish, the fish, the queen and her fairies, the big hen and her chicks,
// the Cheshire and its order), in play-test mode and headless: after each move, once the board takes moves again
// and nothing is in flight to a goal, every invariant of a board at rest must hold. A level that is won or lost, or
// that has no legal move left, gives way to the next level of the folder, loaded as the game loads a level: the
// play scene made anew.
//
// WOBBLE_SCENE_SOAK_MOVES sets the moves of each run and WOBBLE_SOAK_SEED one seed in place of the short form's; a
// failure names the seed, the level and the move, so that it replays.
#include "board/tile.h"
#include "core/game_manager.h"
#include "core/refrigerator.h"
#include "engine/random.h"
#include "goals/mission_manager.h"
#include "scenes/game.h"
#include "screens/loading_scene.h"
#include "screens/scene_switch.h"
#include "soak_fixture.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace wc::testing {
namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t DEFAULT_MOVES = 2'000; // about ninety level loads: every level of the folder at least once
constexpr std::array<std::uint64_t, 2> DEFAULT_SEEDS{1, 2};
constexpr int SPECIAL_EVERY = 6; // about one move in six gets a special piece first
constexpr int WAIT_FRAMES = 60 * 60;
constexpr double FRAME_SECONDS = 1.0 / 60;

std::vector<std::uint64_t> Seeds() {
    if (std::getenv("WOBBLE_SOAK_SEED")) return {EnvNumber("WOBBLE_SOAK_SEED", DEFAULT_SEEDS[0])};
    return {DEFAULT_SEEDS.begin(), DEFAULT_SEEDS.end()};
}

class SceneSoakTest : public ::testing::TestWithParam<std::uint64_t> {
protected:
    void SetUp() override {
        m_Dir = fs::temp_directory_path() / fmt::format("wobblecrest-scene-soak-{}-{}", getpid(), GetParam());
        fs::remove_all(m_Dir);
        Refrigerator::Instance().SetPlaytestEnabled(true);
    }
    void TearDown() override {
        m_Game.reset();
        Refrigerator::Instance().SetPlaytestEnabled(false);
        std::error_code ignored;
        fs::remove_all(m_Dir, ignored);
    }

    // Starts the game straight in the level.
    void Boot(const LevelFile& level) {
        RunOptions options;
        options.dataDir = m_Dir;
        options.seed = GetParam();
        options.level = level.number;
        options.event = level.isEvent;
        options.levels = fs::path(WOBBLE_LEVELS_DIR);
        ResolveRunOptions(options, "wobblecrest-dev");
        m_Game = std::make_unique<Game>(options, true, "soak_tests");
        Board::UsePlayTest(m_Game->World(), {}); // play-test mode for its short presentation: the moves are ours
        m_Game->Boot();
    }
    // Loads the level as the results panel does, the play scene made anew.
    void Load(const LevelFile& level) {
        Refrigerator::Instance().SetLevelToPlay(level.number);
        Refrigerator::Instance().SetIsEvent(level.isEvent);
        SwitchScene(m_Game->World(), "PlayScene", SwitchMode::OnTop);
    }
    static Board* TheBoard() {
        const GameManager* gm = GameManager::Instance();
        return gm ? gm->BoardInstance() : nullptr;
    }
    // The board takes moves and nothing is in flight to a goal, once the loading overlay has gone (until then the
    // board standing may be the one being left).
    static bool AtRest() {
        if (UILoadingScene::Current()) return false;
        const Board* b = TheBoard();
        return b && b->LevelStarted() && b->CanMove() && !b->IsBoardLockedDuringMove() && !b->isShuffling() &&
               b->FishFlying() == 0;
    }
    bool StepUntilAtRest() {
        for (int i = 0; i < WAIT_FRAMES; ++i) {
            if (AtRest()) return true;
            m_Game->World().Step(FRAME_SECONDS);
        }
        return AtRest();
    }
    // Whether the level goes on: not over, moves left, and a swap to make.
    static bool Playable(Board& b) {
        const MissionManager* goals = GameManager::CurrentMissionMgr();
        return goals && goals->IsMovesLeft() && !b.LevelResult() && !b.LevelEnded() && !LegalMoves(b).empty();
    }
    fs::path m_Dir;
    std::unique_ptr<Game> m_Game;
};

TEST_P(SceneSoakTest, RandomLegalMovesOverEveryLevelAndItsModeLeaveTheBoardSound) {
    const std::vector<LevelFile> levels = LevelFiles();
    if (levels.empty()) GTEST_SKIP() << "no levels yet";
    const std::uint64_t moves = EnvNumber("WOBBLE_SCENE_SOAK_MOVES", DEFAULT_MOVES);
    const std::uint64_t seed = GetParam();
    std::size_t next = 0;
    LevelFile level = levels[next++];
    Boot(level);
    int loads = 1, levelMove = 0;
    // Moves on to the next level of the folder that can be played; false after a whole round with none.
    const auto loadNext = [&] {
        for (std::size_t tries = 0; tries < levels.size(); ++tries) {
            level = levels[next++ % levels.size()];
            levelMove = 0;
            ++loads;
            Load(level);
            if (StepUntilAtRest() && Playable(*TheBoard())) return true;
        }
        return false;
    };
    ASSERT_TRUE(StepUntilAtRest()) << "level " << level.Name() << " did not start";
    for (std::uint64_t move = 1; move <= moves; ++move) {
        Board* b = TheBoard();
        if (!b || !Playable(*b)) {
            ASSERT_TRUE(loadNext()) << fmt::format("seed {}, move {}: no level can be played", seed, move);
            b = TheBoard();
        }
        engine::Random& random = m_Game->World().GameRandom();
        if (random.Range(0, SPECIAL_EVERY) == 0) MakeSpecial(*b, random);
        const std::vector<std::pair<Cell*, Cell*>> legal = LegalMoves(*b);
        if (legal.empty()) continue; // the next round loads on
        const auto [a, c] = legal[std::size_t(random.Range(0, int(legal.size())))];
        ++levelMove;
        const std::string where = fmt::format("seed {}, level {}, move {} (move {} of the level), swap ({}, {}) with "
                                              "({}, {})",
                                              seed, level.Name(), move, levelMove, a->Position().row(),
                                              a->Position().col(), c->Position().row(), c->Position().col());
        m_Game->World().StartRoutine(b->Object(), b->SwapCell(*a, *c));
        ASSERT_TRUE(StepUntilAtRest()) << where << ": the board still holds the move after a minute";
        if (b->LevelResult() || b->LevelEnded()) continue; // the level's end plays out: the next one follows
        const std::vector<std::string> broken = BrokenInvariants(*b, m_Game->World());
        ASSERT_TRUE(broken.empty()) << where << ":\n  " << fmt::format("{}", fmt::join(broken, "\n  "));
    }
    fmt::print("{} moves in the play scene, seed {}: {} level loads\n", moves, seed, loads);
}

INSTANTIATE_TEST_SUITE_P(Seeds, SceneSoakTest, ::testing::ValuesIn(Seeds()),
                         [](const ::testing::TestParamInfo<std::uint64_t>& seed) {
                             return "Seed" + std::to_string(seed.param);
                         });

} // namespace
} // namespace wc::testing
