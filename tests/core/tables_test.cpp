// The values handed from scene to scene and the constant tables.
#include "core/global_config.h"
#include "core/refrigerator.h"
#include "core/score_config.h"
#include "core_test_support.h"

#include <array>
#include <gtest/gtest.h>
#include <string_view>
#include <vector>

namespace wc {
namespace {

// The first test writes to the shared Refrigerator while one World lives, then builds a second
// World and expects the start values back. The other tests hold the score and configuration
// constants against literal numbers and texts. A deliberate change to one of those constants
// therefore has to be made here as well.
TEST(RefrigeratorTest, StartsWithTheStartValuesAndTheNextRunStartsAfresh) {
    {
        // The inner block ends this world before the next one is built, so the two runs follow
        // each other and never overlap.
        engine::World world(engine::World::Options{.seed = 1});
        Refrigerator& fridge = Refrigerator::Instance();
        // Equal addresses show that repeated calls reach one object, not copies.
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
        // This one is a plain public field, with no setter. 12.5 and -10 are exact in binary, so
        // the exact comparison below holds.
        fridge.previousCameraPos = {0, 12.5f, -10};
        // Reading through a second call shows that the values sit in the shared object, and the
        // const reference needs the getters to be const.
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
    // The four values read below were all moved off their start values above: the level from 1 to
    // 0, the playtest flag to true, the next scene to "PlayScene" and the camera position to (0,
    // 12.5, -10). They can only pass if the new run reset them.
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
    // The score grows faster than the cell count: the steps are 90, 100 and 110, so three cells
    // bring 20 points each and six bring 60 each.
    for (const Case c : {Case{3, 60}, Case{4, 150}, Case{5, 250}, Case{6, 360}})
        EXPECT_EQ(ScoreConfig::FormationScore(c.cells), c.score) << c.cells << " cells";
}

TEST(GlobalConfigTest, PricesAndTextsAreTheGamesOwn) {
    struct Case {
        // Printed when a row fails, as the two numbers alone would not tell which constant is
        // meant.
        const char* name;
        int value;
        int expected;
    };
    for (const Case c :
         {Case{"CONTINUE", GlobalConfig::CONTINUE, 25}, Case{"LOGIN_COIN", GlobalConfig::LOGIN_COIN, 20},
          Case{"MAX_LEVEL", GlobalConfig::MAX_LEVEL, 625}, Case{"START_COIN", GlobalConfig::START_COIN, 50},
          Case{"SPIN", GlobalConfig::SPIN, 15}, Case{"SPIN_COST", GlobalConfig::SPIN_COST, 15},
          Case{"MAX_ORDER_TYPE", GlobalConfig::MAX_ORDER_TYPE, 9},
          Case{"EVENT_MAX_LEVEL", GlobalConfig::EVENT_MAX_LEVEL, 8}})
        EXPECT_EQ(c.value, c.expected) << c.name;
    // Whole arrays are compared, so the order of the prices counts as well as their values.
    EXPECT_EQ(GlobalConfig::START_BOOST, (std::array<int, 3>{30, 60, 90}));
    EXPECT_EQ(GlobalConfig::BOOST, (std::array<int, 4>{50, 75, 75, 125}));
    EXPECT_EQ(GlobalConfig::CELL_TILE_DISTANCE, glm::vec3(0, 0, -0.5f));

    // The texts the player reads, as they stand.
    using Texts = std::vector<std::string_view>;
    // Comparing string views compares the characters, not the addresses of the literals. A
    // missing, added or reordered tip fails too, since the vectors must agree in length and order.
    EXPECT_EQ(Texts(GlobalConfig::sTipString.begin(), GlobalConfig::sTipString.end()),
              (Texts{
                  "Match 3 cakes of the same color to match them",
                  "Match 4 or more cakes to create powerful special cake",
                  "Combine two special cakes to create powerful combo",
                  "Match nearby to chocolate cake to make complete chocolate cake",
                  "Match nearby to wood box to break them",
                  "Collect the cakes above to get the cookies",
                  "Drop the teacup to the bottom to collect them",
                  "Play challenge every day to get awesome rewards!",
              }));
    // There are three texts here for the three START_BOOST prices, and four below for the four
    // BOOST prices. A new boost needs an entry in both tables.
    EXPECT_EQ(Texts(GlobalConfig::START_BOOST_DES.begin(), GlobalConfig::START_BOOST_DES.end()),
              (Texts{"Start with a Strip-Strip combo", "Start with a Rainbow cakes", "Start with a Wrap-Strip combo"}));
    EXPECT_EQ(Texts(GlobalConfig::BOOST_DES.begin(), GlobalConfig::BOOST_DES.end()),
              (Texts{"3 x Remove any object on the board", "3 x Remove a row on the board",
                     "3 x Remove a column on the board", "3 x Remove all cakes with same color"}));
}

} // namespace
} // namespace wc
