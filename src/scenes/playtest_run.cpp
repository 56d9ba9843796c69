#include "scenes/playtest_run.h"

#include "board/board.h"
#include "board/level_info.h"
#include "core/game_manager.h"
#include "devtools/play_test.h"
#include "goals/mission_manager.h"
#include "scenes/game.h"

#include <fmt/format.h>

namespace wc {

namespace {

constexpr double FRAME_SECONDS = 1.0 / 60;

} // namespace

PlaytestReport PlaytestLevel(const RunOptions& options, const LevelName& level, int runs, const char* argv0) {
    PlaytestReport report;
    report.level = level.Name();
    RunOptions run = options;
    run.level = level.number;
    run.event = level.event;
    run.settingsInMemory = true; // nothing of the runs is kept, and a hundred runs read the sound settings often
    Game game(run, true, argv0);
    engine::World& world = game.World();
    bool ended = false;
    int scoreSoFar = 0; // the goal keeper's score runs on over the reloads: each run's is what it added
    PlaytestOptions playtest;
    playtest.runs = runs;
    playtest.onRun = [&](const TestResult& result) {
        const MissionManager* goals = GameManager::CurrentMissionMgr();
        if (!goals) return;
        const bool won = goals->IsMissionComplete() && result.moves <= report.allowance;
        report.AddRun(result.moves, goals->GetScore() - scoreSoFar, won);
        scoreSoFar = goals->GetScore();
    };
    playtest.onEnd = [&](const PlaytestStats& stats) {
        // What the dashboard shows, when the scene has one.
        const GameManager* manager = GameManager::Instance();
        const Board* board = manager ? manager->BoardInstance() : nullptr;
        const TestingDashboard* dashboard = board ? board->m_TestingDashboard.Get() : nullptr;
        report.dashboard = dashboard ? dashboard->Text() : stats.Text();
        ended = true;
    };
    Board::UsePlayTest(world, [&playtest](Board& board) { return PlayTesting(board, playtest); });
    GameManager::RequestPlaytest(level.number, level.event);
    game.Boot();
    world.Step(FRAME_SECONDS); // the board starts, and with it the play test
    const GameManager* manager = GameManager::Instance();
    const MissionManager* goals = GameManager::CurrentMissionMgr();
    if (!manager || !manager->BoardInstance() || !goals) {
        report.problem = "the play scene did not open";
        return report;
    }
    if (goals->IsStandIn()) {
        report.problem = "the level has no file, or a broken one";
        return report;
    }
    if (const LevelInfo* info = goals->GetLevelInfo()) report.allowance = info->m_LevelTarget.m_Moves;
    // Each run must end within the limit of game time from the end of the one before.
    double sinceRun = 0;
    for (std::size_t counted = 0; !ended; world.Step(FRAME_SECONDS)) {
        if (report.moves.size() != counted) {
            counted = report.moves.size();
            sinceRun = 0;
        }
        sinceRun += FRAME_SECONDS;
        if (sinceRun > PLAYTEST_RUN_LIMIT_SECONDS) {
            report.problem = fmt::format("run {} did not end within {:.0f} minutes of game time", counted + 1,
                                         PLAYTEST_RUN_LIMIT_SECONDS / 60);
            break;
        }
    }
    return report;
}

} // namespace wc
