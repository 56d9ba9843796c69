// The stress test through the real game headless: level 1, the map, level 2 and so on, three seconds apart, each
// change made through the scene switch (and so through the loading overlay when the game has one).
#include "board/board.h"
#include "core/game_manager.h"
#include "core/refrigerator.h"
#include "devtools/stress_test.h"
#include "scenes/game.h"
#include "screens/scene_switch.h"
#include "tests/support/log_capture.h"

#include <filesystem>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
constexpr double FRAME = 1.0 / 60;

struct Arrival {
    std::string scene;          // "PlayScene" or "ProgMap"
    int level;                  // the level to play when it came up
    double time;                // game time, seconds
    std::string previous, next; // what the switch into it noted
};

// The longest a change of scene through the loading overlay takes.
constexpr double OVERLAY_SECONDS = 4.5;

TEST(StressTest, WalksTheLevelsAndTheMapThreeSecondsApart) {
    const fs::path dir = fs::temp_directory_path() / fmt::format("wobblecrest-stress-{}", ::getpid());
    fs::remove_all(dir);
    wc::RunOptions options;
    options.dataDir = dir;
    options.seed = 5;
    options.levels = fs::path(WOBBLE_LEVELS_DIR);
    wc::ResolveRunOptions(options, "wobblecrest-dev");
    wc::testing::LogCapture log;
    {
        wc::Game game(options, true, "stress_test_test");
        game.World().SetScreenSize({540, 960});
        game.Boot();
        game.World().Step(FRAME);
        wc::GameManager& gm = *wc::GameManager::Instance();
        const std::string before = game.World().ActiveScene()->Name();
        wc::StressTest(gm);
        EXPECT_TRUE(gm.IsStressTest);

        std::vector<Arrival> arrivals;
        bool sawOverlay = false;
        wc::engine::Handle<wc::engine::GameObject> lastBoard; // reads as none once that board has gone
        bool onMap = false;
        double time = 0;
        while (time < 120 && arrivals.size() < 10) {
            game.World().Step(FRAME);
            time += FRAME;
            sawOverlay = sawOverlay || game.World().IsSceneLoaded(wc::LOADING_SCENE);
            const wc::Refrigerator& fridge = wc::Refrigerator::Instance();
            wc::Board* board = gm.BoardInstance();
            if (board && !lastBoard.Get()) {
                arrivals.push_back(
                    {"PlayScene", fridge.LevelToPlay(), time, fridge.PreviousScene(), fridge.NextScene()});
                lastBoard = board->Object().Self();
            }
            const bool map = game.World().IsSceneLoaded("ProgMap");
            if (map && !onMap)
                arrivals.push_back({"ProgMap", fridge.LevelToPlay(), time, fridge.PreviousScene(), fridge.NextScene()});
            onMap = map;
        }
        ASSERT_EQ(arrivals.size(), 10u);
        for (std::size_t i = 0; i < arrivals.size(); ++i) {
            const Arrival& a = arrivals[i];
            const bool board = i % 2 == 0;
            SCOPED_TRACE(fmt::format("arrival {} ({} at {:.2f} s)", i, a.scene, a.time));
            EXPECT_EQ(a.scene, board ? "PlayScene" : "ProgMap");
            EXPECT_EQ(a.level, int(i / 2) + 1);
            EXPECT_EQ(a.next, a.scene);
            EXPECT_EQ(a.previous, i == 0 ? before : board ? "ProgMap" : "PlayScene");
            if (i > 0) {
                const double gap = a.time - arrivals[i - 1].time;
                EXPECT_GE(gap, wc::STRESS_TEST_STEP_SECONDS);
                // The overlay holds each change for a little over 3 s: more than 2 s of loading, then 1 s more.
                EXPECT_LT(gap, wc::STRESS_TEST_STEP_SECONDS + OVERLAY_SECONDS) << "the change itself takes little more";
            }
        }
        EXPECT_EQ(gm.StressTestLevel, 5);
        EXPECT_EQ(sawOverlay, game.World().HasScene(wc::LOADING_SCENE))
            << "every change goes through the loading overlay when the game has one";
    }
    std::vector<std::string> opened;
    for (const std::string& line : log.At(spdlog::level::info))
        if (line.starts_with("Level: ")) opened.push_back(line);
    EXPECT_EQ(opened, (std::vector<std::string>{"Level: 1", "Level: 2", "Level: 3", "Level: 4", "Level: 5"}));
    fs::remove_all(dir);
}

} // namespace
