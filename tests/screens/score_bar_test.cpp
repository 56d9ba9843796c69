// The score bar: the fill's width between the star thresholds, the stars revealed once each, the counting number,
// and the goal keeper that feeds it.
#include "engine/drawable.h"
#include "goals/mission_manager.h"
#include "screens/layout_rect.h"
#include "screens/ui_score_bar.h"
#include "screens/ui_score_text.h"
#include "tests/core/core_test_support.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <limits>

namespace wc {
namespace {

// Builds a score bar by hand and checks it on two levels: the target width and the stars, which
// change as soon as a score is set, and the drawn width and number, which catch up over the
// following frames. Thresholds have to be set before scores, as they decide which segment a score
// falls in. Some tests call the bar directly, others go through the goal keeper, which adds points
// up and passes totals on.
constexpr std::array<float, 4> WIDTHS = {0, 2, 4, 6};

class ScoreBarTest : public testing::RunTest {
protected:
    ScoreBarTest() {
        Load("PlayScene", [this](engine::World& w, engine::Scene&) {
            engine::GameObject& bar = w.CreateObject("ScoreBar");
            engine::GameObject& fill = w.CreateObject("Fill", &bar);
            fill.AddComponent<engine::SpriteRenderer>();
            m_Fill = &fill.AddComponent<LayoutRect>(glm::vec2{0, 0.4f}, glm::vec2{0, 0.5f});
            UIScoreBar::Scene scene;
            // The fill's width at zero and at the three stars. Each segment is 2 wide however many
            // points it spans.
            scene.m_StarRot = WIDTHS;
            scene.m_MidImage = engine::MakeHandle(*m_Fill);
            for (std::size_t i = 0; i < 3; ++i) {
                engine::GameObject& star = w.CreateObject(fmt::format("Star{}", i + 1), &bar);
                engine::GameObject& effect = w.CreateObject(fmt::format("Effect{}", i + 1), &bar);
                // Stars and effects start hidden, so one found active was revealed by the bar.
                star.SetActive(false);
                effect.SetActive(false);
                scene.m_StarList[i] = star.Self();
                scene.m_StarEffect[i] = effect.Self();
                m_Stars[i] = &star;
                m_Effects[i] = &effect;
            }
            engine::GameObject& number = w.CreateObject("ScoreText", &bar);
            m_Number = &number.AddComponent<engine::TextRenderer>();
            scene.m_ScoreText = engine::MakeHandle(number.AddComponent<UIScoreText>(engine::MakeHandle(*m_Number)));
            m_Bar = &bar.AddComponent<UIScoreBar>(std::move(scene));
            MissionManager::Scene goals;
            // Through this handle AddScore and SetMissionFromLevelInfo reach the bar.
            goals.m_ScoreBar = engine::MakeHandle(*m_Bar);
            m_Goals = &w.CreateObject("MissionManager").AddComponent<MissionManager>(std::move(goals));
        });
        Steps(1);
    }
    bool StarShown(int i) { return m_Stars[std::size_t(i)]->ActiveSelf(); }
    int StarsShown() { return int(StarShown(0)) + int(StarShown(1)) + int(StarShown(2)); }

    std::array<engine::GameObject*, 3> m_Stars{}, m_Effects{};
    LayoutRect* m_Fill = nullptr;
    engine::TextRenderer* m_Number = nullptr;
    UIScoreBar* m_Bar = nullptr;
    MissionManager* m_Goals = nullptr;
};

TEST_F(ScoreBarTest, TheFillSharesOutEachSegmentAndTheStarsShowAtTheirThresholds) {
    m_Bar->SetStarScore(100, 200, 400);
    struct Case {
        int score;
        float fill;
        int stars;
    };
    // The scores only rise during a level; each row follows the one before.
    for (const Case c : {Case{0, 0, 0}, Case{50, 1, 0}, Case{99, 1.98f, 0}, Case{100, 2, 1}, Case{150, 3, 1},
                         Case{200, 4, 2}, Case{300, 5, 2}, Case{400, 6, 3}, Case{900, 6, 3}}) {
        SCOPED_TRACE(c.score);
        m_Bar->SetScore(c.score);
        EXPECT_NEAR(m_Bar->Target(), c.fill, 1e-4);
        EXPECT_EQ(StarsShown(), c.stars);
        // An index, not a count: -1 while no star is shown, 2 with all three.
        EXPECT_EQ(m_Bar->CurrentStar(), c.stars - 1);
    }
}

TEST_F(ScoreBarTest, ThresholdsAndScoresAtTheEndsOfTheWholeNumbersKeepTheFillOnTheBar) {
    constexpr int LEAST = std::numeric_limits<int>::min(), MOST = std::numeric_limits<int>::max();
    struct Case {
        std::array<int, 3> stars;
        int score;
        float fill;
    };
    // The thresholds need not rise; the highest star reached picks the segment. In the first row 0
    // is past the second threshold, LEAST, and half way to MOST, giving 4 + 1 = 5. MOST - LEAST
    // does not fit an int, so the share cannot be worked out in int. Scores below zero give 0
    // where no threshold is reached.
    const Case cases[] = {
        {{-1, LEAST, MOST}, 0, 5},         {{-1, LEAST, MOST}, LEAST, 4},    {{-1, LEAST, MOST}, MOST, 6},
        {{LEAST, -1, MOST}, LEAST, 2},     {{LEAST, -1, MOST}, MOST - 1, 6}, {{MOST, MOST, MOST}, LEAST, 0},
        {{MOST, MOST, MOST}, MOST - 1, 2}, {{100, 200, 400}, -50, 0},        {{0, 0, 0}, LEAST, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.stars[0] << " " << c.stars[1] << " " << c.stars[2] << " at " << c.score);
        m_Bar->SetStarScore(c.stars[0], c.stars[1], c.stars[2]);
        m_Bar->SetScore(c.score);
        EXPECT_NEAR(m_Bar->Target(), c.fill, 1e-3);
    }
    // The goal keeper's total stops at the largest whole number.
    m_Goals->AddScore(MOST);
    // The sum would overflow an int here, so the total has to be capped before it is stored.
    m_Goals->AddScore(400);
    EXPECT_EQ(m_Goals->GetScore(), MOST);
}

TEST_F(ScoreBarTest, AScorePastTwoThresholdsShowsBothAndTheBarAndNumberCatchUp) {
    m_Bar->SetStarScore(100, 200, 400);
    // A quarter of the way from 200 to 400, so the bar comes to rest at 4 + 2 * 50 / 200 = 4.5.
    m_Bar->SetScore(250);
    EXPECT_EQ(StarsShown(), 2);
    // No frame has run yet: the star is active already, but its growth has not begun.
    EXPECT_EQ((*m_Stars[0]).LocalScale().x, 0) << "a star pops up from nothing";
    EXPECT_FALSE((*m_Effects[0]).ActiveSelf());
    // Half a second in whole frames, with two to spare for rounding.
    Steps(int(0.5 / testing::FRAME) + 2);
    EXPECT_FLOAT_EQ((*m_Stars[0]).LocalScale().x, 1);
    EXPECT_TRUE((*m_Effects[0]).ActiveSelf()) << "the effect follows half a second after the star";
    EXPECT_TRUE((*m_Effects[1]).ActiveSelf());
    EXPECT_FALSE((*m_Effects[2]).ActiveSelf());
    Steps(120);
    EXPECT_NEAR(m_Bar->Current(), 4.5f, 1e-3);
    EXPECT_NEAR(m_Fill->Size().x, m_Bar->Current(), 1e-6);
    EXPECT_FLOAT_EQ(m_Fill->Size().y, 0.4f) << "the height stays";
    EXPECT_EQ(m_Number->m_Text, "250");
    EXPECT_FALSE(m_Bar->Enabled()) << "at rest once it has arrived";
}

TEST_F(ScoreBarTest, TheGoalKeeperHandsInTheThresholdsAndEveryTotal) {
    LevelInfo li;
    li.m_LevelTarget.m_Star1 = 1000;
    li.m_LevelTarget.m_Star2 = 2000;
    li.m_LevelTarget.m_Star3 = 3000;
    li.m_LevelTarget.m_Moves = 10;
    m_Goals->SetMissionFromLevelInfo(li);
    m_Goals->AddScore(600);
    m_Goals->AddScore(900);
    // The bar has to be given the total of 600 + 900, not the last 900, which would leave it short
    // of the first star: 2 + 2 * 500 / 1000 = 3.
    EXPECT_NEAR(m_Bar->Target(), 3, 1e-4) << "1500 points: half way from the first star to the second";
    EXPECT_EQ(StarsShown(), 1);
    Steps(120);
    EXPECT_EQ(m_Number->m_Text, "1500");
    m_Goals->AddScore(1000);
    EXPECT_NEAR(m_Bar->Target(), 5, 1e-4) << "2500 points: half way from the second star to the third";
    EXPECT_EQ(StarsShown(), 2);
}

} // namespace
} // namespace wc
