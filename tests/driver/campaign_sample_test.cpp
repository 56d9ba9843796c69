// A sample of the campaign played to its end by the scripted player, across the worlds: together the levels are won
// at least as often as their plans' bands ask. The scripted player lines up only plain and striped pieces, so a board
// whose only moves use a chocolate ball or a lone special leaves it without a swap: such a run counts as lost, as it
// does in the tuning. The whole archive is measured by tools/curve; this keeps a sample in every test run.
#include "core/global_config.h"
#include "devtools/campaign_plan.h"
#include "tests/driver/driver.h"
#include "tests/driver/greedy_player.h"

#include <filesystem>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int RUNS = 3;        // seeds a level
constexpr int SAMPLE_STEP = 3; // one level every this many worlds
constexpr const char* NOW = "2026-06-01T12:00:00Z";

// Whether the scripted player wins the level with the seed within its moves.
bool Won(int level, bool event, std::uint64_t seed, const fs::path& dir) {
    wc::RunOptions options;
    options.dataDir = dir;
    options.seed = seed;
    options.level = level;
    options.event = event;
    wc::ResolveRunOptions(options, "wobblecrest-dev");
    wc::Game game(options, true, "driver_test");
    wc::test::Driver driver(game, {540, 960}, wc::engine::ParseIsoTime(NOW).value());
    game.Boot();
    if (!driver.Execute("settle")["ok"].get<bool>()) return false;
    json state = driver.Execute("state");
    while (state["result"].is_null()) {
        if (state["movesLeft"].get<int>() <= 0) return false; // out of moves: the offer of more is not taken
        if (!wc::test::PlayBestMove(driver)) return false;
        state = driver.Execute("state");
    }
    return state["result"] == "won";
}

TEST(CampaignSample, LevelsAcrossTheWorldsAreWonAsOftenAsTheirBandsAskTogether) {
    struct Pick {
        int level;
        bool event;
    };
    std::vector<Pick> sample;
    // The third level of every third world (the first to mix its feature in) and the last event level.
    for (int world = 1; (world - 1) * wc::WORLD_SIZE < wc::GlobalConfig::MAX_LEVEL; world += SAMPLE_STEP)
        sample.push_back({(world - 1) * wc::WORLD_SIZE + 3, false});
    sample.push_back({wc::GlobalConfig::EVENT_MAX_LEVEL, true});

    const fs::path dir = fs::temp_directory_path() / fmt::format("wobblecrest-campaign-sample-{}", ::getpid());
    float expected = 0;
    int won = 0;
    for (const Pick& pick : sample) {
        const wc::LevelPlan plan = wc::PlanLevel(pick.level, pick.event);
        int wins = 0;
        for (std::uint64_t seed = 1; seed <= RUNS; ++seed) {
            wins += Won(pick.level, pick.event, seed, dir / fmt::format("{}-{}", plan.Name(), seed)) ? 1 : 0;
        }
        expected += plan.MinWinRate() * RUNS;
        won += wins;
        RecordProperty(plan.Name(), wins);
    }
    EXPECT_GE(float(won), expected) << "won " << won << " of " << sample.size() * RUNS << " runs";
    fs::remove_all(dir);
}

} // namespace
