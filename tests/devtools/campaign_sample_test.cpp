// A sample of the campaign play-tested by the play test's automatic player, across the worlds: together the levels
// are won within their moves at least as often as their plans' bands ask, and none is won less than half as often as
// its own band asks. The whole archive is measured by tools/curve; this keeps a sample in every test run.
#include "core/global_config.h"
#include "devtools/campaign_plan.h"
#include "scenes/playtest_run.h"

#include <algorithm>
#include <filesystem>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <vector>

namespace wc {
namespace {

namespace fs = std::filesystem;

constexpr int RUNS = 12;       // play-test runs a level
constexpr int SAMPLE_STEP = 3; // one level every this many worlds
constexpr std::uint64_t SEED = 1;

TEST(CampaignSample, LevelsAcrossTheWorldsAreWonAsOftenAsTheirBandsAskTogether) {
    std::vector<LevelName> sample;
    // The third level of every third world (the first to mix its feature in) and the last event level.
    for (int world = 1; (world - 1) * WORLD_SIZE < GlobalConfig::MAX_LEVEL; world += SAMPLE_STEP)
        sample.push_back({(world - 1) * WORLD_SIZE + 3, false});
    sample.push_back({GlobalConfig::EVENT_MAX_LEVEL, true});

    const fs::path dir = fs::temp_directory_path() / fmt::format("wobblecrest-campaign-sample-{}", ::getpid());
    float expected = 0;
    int won = 0, runs = 0;
    for (const LevelName& level : sample) {
        RunOptions options;
        options.dataDir = dir / level.Name();
        options.seed = SEED;
        options.levels = fs::path(WOBBLE_LEVELS_DIR);
        ResolveRunOptions(options, "wobblecrest-dev");
        const PlaytestReport report = PlaytestLevel(options, level, RUNS, "campaign_sample_test");
        ASSERT_EQ(report.problem, "") << level.Name();
        ASSERT_EQ(report.moves.size(), std::size_t(RUNS)) << level.Name();
        const float asked = PlanLevel(level.number, level.event).MinWinRate() * RUNS;
        // A dozen runs read a level's rate roughly: a level won less than half as often as asked is out of its band.
        EXPECT_GE(report.wins, std::max(1, int(asked / 2))) << level.Name() << " asks " << asked << " wins of " << RUNS;
        expected += asked;
        won += report.wins;
        runs += RUNS;
        RecordProperty(level.Name(), report.wins);
    }
    EXPECT_GE(float(won), expected) << "won " << won << " of " << runs << " runs";
    fs::remove_all(dir);
}

} // namespace
} // namespace wc
