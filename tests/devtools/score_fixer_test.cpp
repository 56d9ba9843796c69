// The score fixer: each mode's star scores from its goals, and the batch that writes every main level again, in the
// very bytes the game ships when nothing changes.
#include "devtools/score_fixer.h"
#include "tests/devtools/loose_levels.h"

#include <algorithm>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using wc::LevelTarget;
using wc::LevelTargetType;
using wc::StarScores;
using wc::testing::ReadWhole;

constexpr int MAX_LEVEL = 625;
constexpr int BIG = std::numeric_limits<int>::max();
constexpr StarScores TYPED_STARS{2500, 6000, 10000};

LevelTarget Target(LevelTargetType mode, std::vector<int> quantities, int fish, int cookies, int fairies) {
    LevelTarget target;
    target.m_TargetType = mode;
    target.m_TypeNeed.assign(quantities.size(), 0);
    target.m_Quantity = std::move(quantities);
    target.m_IceCream = fish;
    target.m_Cookie = cookies;
    target.m_Fairies = fairies;
    target.m_Star1 = 1234; // typed by hand, and replaced
    return target;
}

TEST(FixedStarScores, EachModeEarnsItsGoalsWorthOnceTwiceAndFiveTimes) {
    struct Case {
        const char* what;
        LevelTarget target;
        StarScores stars;
    };
    const std::vector<Case> cases{
        {"orders of 20 and 15", Target(LevelTargetType::ORDER, {20, 15}, 0, 0, 9), {1750, 3500, 8750}},
        {"no orders", Target(LevelTargetType::ORDER, {}, 4, 4, 4), {0, 0, 0}},
        {"4 fish", Target(LevelTargetType::ICE_CREAM, {30}, 4, 0, 0), {2000, 4000, 10000}},
        {"16 cookies", Target(LevelTargetType::COOKIE, {}, 0, 16, 0), {1600, 3200, 8000}},
        {"3 fairies", Target(LevelTargetType::BOSS, {}, 0, 0, 3), {4500, 9000, 22500}},
        {"a chicken run", Target(LevelTargetType::CHICKEN_RUN, {10}, 1, 1, 2), {0, 0, 0}},
        {"an unknown mode", Target(LevelTargetType(7), {10}, 1, 1, 2), {0, 0, 0}},
        // Single precision: 33,554,450 is held as 33,554,448, and its multiples are taken from that.
        {"orders past a float's whole numbers",
         Target(LevelTargetType::ORDER, {671'089}, 0, 0, 0),
         {33'554'450, 67'108'896, 167'772'240}},
        {"orders past the largest int", Target(LevelTargetType::ORDER, {BIG, BIG}, 0, 0, 0), {BIG, BIG, BIG}},
        {"fairies past the largest int", Target(LevelTargetType::BOSS, {}, 0, 0, BIG / 1000), {BIG, BIG, BIG}},
    };
    for (const Case& c : cases) {
        const StarScores got = wc::FixedStarScores(c.target);
        EXPECT_EQ(got, c.stars) << c.what << ": " << got.star1 << "/" << got.star2 << "/" << got.star3;
    }
}

class ScoreFixer : public wc::testing::LooseLevels {
protected:
    ScoreFixer() : LooseLevels("wobblecrest-score-fixer", "score_fixer_test") {}
    // Copies shipped level `from` in as level `to` with star scores typed by hand, as a freshly drawn level has.
    void ShipTyped(int from, int to) {
        auto level = wc::LevelInfo::Load(Shipped(from));
        ASSERT_TRUE(level) << from;
        level->m_LevelTarget.m_Star1 = TYPED_STARS.star1;
        level->m_LevelTarget.m_Star2 = TYPED_STARS.star2;
        level->m_LevelTarget.m_Star3 = TYPED_STARS.star3;
        ASSERT_TRUE(level->Save(m_Dir / "levels" / fmt::format("{}.json", to))) << to;
    }
};

TEST_F(ScoreFixer, WritesEveryLevelItCanReadWithItsGoalsStarsAndLeavesTheRestAlone) {
    ShipTyped(1, 1);          // orders of 10 and 10, stars typed by hand
    Ship(40, 2);              // three fairies: already 4500/9000/22500
    ShipTyped(34, 3);         // a chicken run
    ShipTyped(89, MAX_LEVEL); // the last main level counts too
    std::ofstream(m_Dir / "levels" / "4.json") << "{\"m_Cell";
    Ship(59, 626); // past the last main level: not a level the fixer visits
    Start();
    const fs::path out = m_Dir / "out";
    std::string problem;
    const auto report = wc::FixScore(out, &problem);
    ASSERT_TRUE(report) << problem;
    EXPECT_EQ(report->written, 4);
    EXPECT_EQ(report->changedLevels, (std::vector<int>{1, 3, MAX_LEVEL}));

    std::vector<std::string> written;
    for (const auto& entry : fs::directory_iterator(out))
        written.push_back(entry.path().filename().string());
    std::ranges::sort(written);
    EXPECT_EQ(written, (std::vector<std::string>{"1.json", "2.json", "3.json", "625.json"}));

    EXPECT_EQ(ReadWhole(out / "2.json"), ReadWhole(Shipped(40))) << "an unchanged level keeps its very bytes";
    const auto stars = [&](const std::string& name) {
        const auto level = wc::LevelInfo::Load(out / name);
        EXPECT_TRUE(level) << name;
        return level ? StarScores{level->m_LevelTarget.m_Star1, level->m_LevelTarget.m_Star2,
                                  level->m_LevelTarget.m_Star3}
                     : StarScores{};
    };
    EXPECT_EQ(stars("1.json"), (StarScores{1000, 2000, 5000}));
    EXPECT_EQ(stars("3.json"), (StarScores{0, 0, 0}));
    EXPECT_EQ(stars("625.json"), (StarScores{6000, 12000, 30000}));

    // Only the star scores change: the rest of the level is as the game read it, in the form it writes.
    auto expected = wc::LevelInfo::Load(Shipped(1));
    ASSERT_TRUE(expected);
    expected->m_LevelTarget.m_Star1 = 1000;
    expected->m_LevelTarget.m_Star2 = 2000;
    expected->m_LevelTarget.m_Star3 = 5000;
    EXPECT_EQ(ReadWhole(out / "1.json"), expected->ToJson());
}

TEST_F(ScoreFixer, AFolderThatCannotBeWrittenIsSaidAndNoManagerIsNoArchive) {
    std::string problem;
    EXPECT_FALSE(wc::FixScore(m_Dir / "out", &problem));
    EXPECT_NE(problem.find("game manager"), std::string::npos) << problem;

    Ship(1, 1);
    Start();
    std::ofstream(m_Dir / "out") << "a file where the folder should be";
    EXPECT_FALSE(wc::FixScore(m_Dir / "out", &problem));
    EXPECT_NE(problem.find("1.json"), std::string::npos) << problem;
}

} // namespace
