// The play test through the real game headless, with a seed: the board started with the play-test request plays
// the level run after run, reloads it between runs and shows the figures on the play screen's dashboard; the
// developers' program prints them for several levels played side by side, whatever the number of jobs.
#include "board/board.h"
#include "core/game_manager.h"
#include "core/refrigerator.h"
#include "devtools/play_test.h"
#include "engine/drawable.h"
#include "goals/mission_manager.h"
#include "scenes/game.h"
#include "scenes/playtest_run.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace wc {
namespace {

namespace fs = std::filesystem;
constexpr double FRAME = 1.0 / 60;
constexpr int RUNS = 3;

class PlaytestRunTest : public ::testing::Test {
protected:
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(m_Dir, ignored);
    }
    RunOptions Options(std::uint64_t seed) const {
        RunOptions options;
        options.dataDir = m_Dir;
        options.seed = seed;
        options.levels = fs::path(WOBBLE_LEVELS_DIR);
        ResolveRunOptions(options, "wobblecrest-dev");
        return options;
    }
    fs::path m_Dir = fs::temp_directory_path() / fmt::format("wobblecrest-playtest-{}", ::getpid());
};

// What one run looked like when the play test counted it.
struct SeenRun {
    TestResult result;
    bool complete = false;
    int movesUsed = 0;     // moves the goal keeper counted: swaps made
    std::string dashboard; // what the play screen's dashboard showed before the run was counted
};

TEST_F(PlaytestRunTest, TheBoardPlaysTheLevelRunAfterRunAndTheDashboardFollows) {
    RunOptions options = Options(11);
    options.level = 1;
    Game game(options, true, "playtest_run_test");
    std::vector<SeenRun> seen;
    bool ended = false;
    PlaytestOptions playtest;
    playtest.runs = RUNS;
    playtest.onRun = [&](const TestResult& result) {
        const MissionManager& goals = *GameManager::CurrentMissionMgr();
        const Board& board = *GameManager::Instance()->BoardInstance();
        seen.push_back({result, goals.IsMissionComplete(),
                        goals.GetLevelInfo()->m_LevelTarget.m_Moves - goals.GetMovesLeft(),
                        board.m_TestingDashboard->Text()});
    };
    playtest.onEnd = [&](const PlaytestStats&) { ended = true; };
    Board::UsePlayTest(game.World(), [&playtest](Board& board) { return PlayTesting(board, playtest); });
    GameManager::RequestPlaytest(1, false);
    game.Boot();
    game.World().Step(FRAME);
    Board& board = *GameManager::Instance()->BoardInstance();
    EXPECT_TRUE(board.IsPlaytest());
    EXPECT_TRUE(board.m_TestingDashboard->Object().ActiveInHierarchy());
    for (int frame = 0; !ended && frame < 60 * 60 * 30; ++frame)
        game.World().Step(FRAME);
    ASSERT_TRUE(ended);
    ASSERT_EQ(seen.size(), std::size_t(RUNS));

    PlaytestStats expected;
    for (const SeenRun& run : seen) {
        SCOPED_TRACE(fmt::format("run {}", expected.runs + 1));
        EXPECT_EQ(run.dashboard, expected.runs == 0 ? "" : expected.Text()); // shown once the run before was counted
        // A run ends with the goals met or after a hundred moves, and only swaps count as the goal keeper's moves:
        // the level is loaded afresh for each run.
        EXPECT_GE(run.result.moves, 1);
        EXPECT_EQ(run.complete, run.result.moves < AUTOPLAY_MAX_MOVES);
        EXPECT_LE(run.movesUsed, run.result.moves);
        EXPECT_GE(run.movesUsed, 1);
        EXPECT_EQ(run.result.score, 0);
        EXPECT_FALSE(run.result.completed);
        expected.Add(run.result.moves);
    }
    const TestingDashboard& dashboard = *board.m_TestingDashboard;
    EXPECT_EQ(dashboard.Text(), expected.Text());
    // Each line of the text on a line of the panel.
    const std::array<std::string, 4> lines{
        fmt::format("RUN: {}", RUNS), fmt::format("Moves min: {}", expected.smallest),
        fmt::format("Moves max: {}", expected.largest), fmt::format("Moves average: {}", expected.sum / RUNS)};
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(dashboard.m_Text[i]->m_Text, lines[i]);
    EXPECT_TRUE(Refrigerator::Instance().PlaytestEnabled()); // it stays on for the rest of the run
}

TEST_F(PlaytestRunTest, ARunOfTheLevelIsAFunctionOfItsSeed) {
    const PlaytestReport first = PlaytestLevel(Options(5), {1, false}, RUNS, "playtest_run_test");
    const PlaytestReport again = PlaytestLevel(Options(5), {1, false}, RUNS, "playtest_run_test");
    ASSERT_EQ(first.problem, "");
    EXPECT_EQ(first.level, "1");
    EXPECT_EQ(first.allowance, 25);
    ASSERT_EQ(first.moves.size(), std::size_t(RUNS));
    EXPECT_EQ(first.moves, again.moves);
    EXPECT_EQ(first.scores, again.scores);
    EXPECT_EQ(first.dashboard, again.dashboard);
    int wins = 0;
    for (std::size_t i = 0; i < first.moves.size(); ++i) {
        EXPECT_GT(first.scores[i], 0);
        if (first.moves[i] <= first.allowance) ++wins; // a run under a hundred moves met the goals
    }
    EXPECT_EQ(first.wins, wins);
}

TEST_F(PlaytestRunTest, EveryRunServesTheGoalsFromItsFirstMove) {
    // Level 65's first order asks for every gift box on its board: a box opened before the reloaded level's orders
    // are in place would be lost to that run for good, and the run could never meet its goals.
    constexpr int RUNS_AFTER_THE_FIRST = 5;
    const PlaytestReport report = PlaytestLevel(Options(3), {65, false}, RUNS_AFTER_THE_FIRST + 1, "playtest_run_test");
    ASSERT_EQ(report.problem, "");
    ASSERT_EQ(report.moves.size(), std::size_t(RUNS_AFTER_THE_FIRST + 1));
    for (std::size_t i = 0; i < report.moves.size(); ++i)
        EXPECT_LT(report.moves[i], AUTOPLAY_MAX_MOVES) << "run " << i + 1 << " never met the goals";
}

// The program's standard output, and its exit status.
std::pair<std::string, int> RunProgram(const std::string& command) {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string out;
    std::array<char, 4096> buffer{};
    while (const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe.get()))
        out.append(buffer.data(), n);
    const int status = pclose(pipe.release());
    return {out, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

// The program's report without its lines on the jobs and the time taken.
std::string Reports(const std::string& out) {
    const std::size_t first = out.find('\n') + 1, last = out.rfind(" play-tested in ");
    return out.substr(first, out.rfind('\n', last) + 1 - first);
}

TEST_F(PlaytestRunTest, TheProgramPrintsEachLevelInTheOrderNamedWhateverTheJobs) {
    const std::string command = fmt::format("ALSOFT_DRIVERS=null '{}' playtest 2 1 --runs 2 --seed 9 --levels '{}' "
                                            "--data-dir '{}' --jobs ",
                                            WOBBLE_DEV_PROGRAM, WOBBLE_LEVELS_DIR, m_Dir.string());
    const auto [together, status] = RunProgram(command + "2");
    const auto [alone, statusAlone] = RunProgram(command + "1");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(statusAlone, 0);
    EXPECT_EQ(Reports(together), Reports(alone));
    EXPECT_NE(together.find("play test: 2 levels, 2 runs each, seed 9, 2 jobs side by side\n"), std::string::npos);
    const std::size_t two = together.find("level 2 ("), one = together.find("level 1 (25 moves):\nRUN: 2\r\n");
    EXPECT_NE(two, std::string::npos);
    EXPECT_NE(one, std::string::npos);
    EXPECT_LT(two, one);
    EXPECT_NE(together.find("Won within 25 moves: "), std::string::npos);
    EXPECT_NE(together.find("Score min: "), std::string::npos);
    if (fs::exists(m_Dir)) // the scratch folders are gone
        for (const fs::directory_entry& entry : fs::directory_iterator(m_Dir))
            EXPECT_FALSE(entry.path().filename().string().starts_with("playtest-")) << entry.path();

    // A level with no file is refused before anything is played.
    const auto [refused, refusedStatus] =
        RunProgram(fmt::format("ALSOFT_DRIVERS=null '{}' playtest 9999 --levels '{}' "
                               "--data-dir '{}' 2>/dev/null",
                               WOBBLE_DEV_PROGRAM, WOBBLE_LEVELS_DIR, m_Dir.string()));
    EXPECT_NE(refusedStatus, 0);
    EXPECT_EQ(refused, "");
}

} // namespace
} // namespace wc
