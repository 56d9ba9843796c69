// The values handed from scene to scene and the constant tables.
#include "core/global_config.h"
#include "core/refrigerator.h"
#include "core/score_config.h"
#include "core_test_support.h"

#include <gtest/gtest.h>

namespace wc {
namespace {

TEST(RefrigeratorTest, StartsWithTheStartValuesAndTheNextRunStartsAfresh) {
    {
        engine::World world(engine::World::Options{.seed = 1});
        Refrigerator& fridge = Refrigerator::Instance();
        EXPECT_EQ(&fridge, &Refrigerator::Instance());
        EXPECT_EQ(fridge.LevelToPlay(), 1);
        EXPECT_FALSE(fridge.IsEvent());
        EXPECT_FALSE(fridge.PlaytestEnabled());
        EXPECT_FALSE(fridge.HaveNewLevel());
        EXPECT_EQ(fridge.NextScene(), "");
        EXPECT_EQ(fridge.PreviousScene(), "");
        EXPECT_FALSE(fridge.IsLastLevelWin());
        EXPECT_EQ(fridge.SaveLevelEvent(), 1);
        EXPECT_EQ(fridge.previousCameraPos, glm::vec3(0));

        // A switch into the daily challenge from the map, as the challenge panel writes it.
        fridge.SetLevelToPlay(0);
        fridge.SetIsEvent(true);
        fridge.SetPlaytestEnabled(true);
        fridge.SetHaveNewLevel(true);
        fridge.SetNextScene("PlayScene");
        fridge.SetPreviousScene("ProgMap");
        fridge.SetIsLastLevelWin(true);
        fridge.SetSaveLevelEvent(4);
        fridge.previousCameraPos = {0, 12.5f, -10};
        const Refrigerator& again = Refrigerator::Instance();
        EXPECT_EQ(again.LevelToPlay(), 0);
        EXPECT_TRUE(again.IsEvent());
        EXPECT_TRUE(again.PlaytestEnabled());
        EXPECT_TRUE(again.HaveNewLevel());
        EXPECT_EQ(again.NextScene(), "PlayScene");
        EXPECT_EQ(again.PreviousScene(), "ProgMap");
        EXPECT_TRUE(again.IsLastLevelWin());
        EXPECT_EQ(again.SaveLevelEvent(), 4);
        EXPECT_EQ(again.previousCameraPos, glm::vec3(0, 12.5f, -10));
    }
    engine::World next(engine::World::Options{.seed = 1});
    EXPECT_EQ(Refrigerator::Instance().LevelToPlay(), 1);
    EXPECT_FALSE(Refrigerator::Instance().PlaytestEnabled());
    EXPECT_EQ(Refrigerator::Instance().NextScene(), "");
    EXPECT_EQ(Refrigerator::Instance().previousCameraPos, glm::vec3(0));
}

TEST(ScoreConfigTest, FormationsScoreMoreForEachFurtherCell) {
    struct Case {
        int cells;
        int score;
    };
    for (const Case c : {Case{3, 60}, Case{4, 150}, Case{5, 250}, Case{6, 360}})
        EXPECT_EQ(ScoreConfig::FormationScore(c.cells), c.score) << c.cells << " cells";
}

TEST(GlobalConfigTest, PricesAndTextsAreTheGamesOwn) {
    EXPECT_EQ(GlobalConfig::CONTINUE, 25);
    EXPECT_EQ(GlobalConfig::MAX_LEVEL, 625);
    EXPECT_EQ(GlobalConfig::START_COIN, 50);
    EXPECT_EQ(GlobalConfig::BOOST, (std::array<int, 4>{50, 75, 75, 125}));
    EXPECT_EQ(GlobalConfig::START_BOOST[2], 90);
    EXPECT_EQ(GlobalConfig::sTipString.front(), "Match 3 cakes of the same color to match them");
    EXPECT_EQ(GlobalConfig::sTipString.back(), "Play challenge every day to get awesome rewards!");
    EXPECT_EQ(GlobalConfig::START_BOOST_DES[1], "Start with a Rainbow cakes");
    EXPECT_EQ(GlobalConfig::BOOST_DES[3], "3 x Remove all cakes with same color");
    EXPECT_EQ(GlobalConfig::CELL_TILE_DISTANCE, glm::vec3(0, 0, -0.5f));
}

} // namespace
} // namespace wc
