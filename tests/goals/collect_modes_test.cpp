// Cookie and fish levels with the game's own modes: cookies cracked out of their floors and fish freed from their
// ice fly to the order box's big slot, each counted in the board's flights until it lands, so that the level is
// judged only once the last has arrived.
#include "board/cell_types.h"
#include "core/score_config.h"
#include "goals/cookie_mode.h"
#include "goals/fish_mode.h"
#include "goals/fish_release.h"
#include "goals/flamingo.h"
#include "goals/guest.h"
#include "match/formation.h"
#include "mode_fixture.h"

#include <cmath>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <vector>

namespace wc {
namespace {

const std::vector<std::string> ROWS = {"BPBGRB", "OBORGO", "GRPYBG", "PGYOPY", "YORBYR"};

class CollectModesTest : public testing::ModeFixture {
protected:
    int BigSlotCount() { return Box().Order(0)->GetNumber(); }
    // Whether the board's end test has judged the level.
    bool Judged() { return board().LevelResult().has_value(); }
};

TEST_F(CollectModesTest, CookiesFlyToTheDishInParallelAndTheLevelIsJudgedOnlyOnceTheLastHasLanded) {
    LevelTarget target = Target(LevelTargetType::COOKIE, 10);
    target.m_Cookie = 2;
    Play(target, ROWS);
    At(1, 1).SetCell(CellType::CELL_COOKIE);
    At(2, 2).SetCell(CellType::CELL_COOKIE1); // two layers: its cookie comes out on the second hit
    auto& mode = *dynamic_cast<CookieMode*>(m_Mission->Mode());
    ASSERT_EQ(BigSlotCount(), 2);
    EXPECT_EQ(Box().Order(0)->GetID(), int(OrderType::COOKIE));

    At(2, 2).Explode();
    EXPECT_EQ(board().FishFlying(), 0) << "the top layer holds no cookie";
    EXPECT_EQ(m_Mission->GetScore(), 0);
    At(1, 1).Explode();
    At(2, 2).Explode();
    EXPECT_EQ(board().FishFlying(), 2) << "both cookies fly at once";
    EXPECT_EQ(m_Mission->GetScore(), 2 * ScoreConfig::COOKIE);
    EXPECT_FALSE(m_Mission->IsMissionComplete());

    bool judgedInFlight = false;
    std::vector<int> counts;
    const int frames = StepsUntil([&] {
        if (board().FishFlying() > 0 && Judged()) judgedInFlight = true;
        if (counts.empty() || counts.back() != BigSlotCount()) counts.push_back(BigSlotCount());
        return board().FishFlying() == 0;
    });
    EXPECT_GT(frames, 55) << "a flight of one second";
    EXPECT_FALSE(judgedInFlight);
    EXPECT_EQ(counts, (std::vector<int>{2, 0})) << "both landed in the same frame, counted one each";
    EXPECT_EQ(mode.Cracked(), 2);
    EXPECT_TRUE(m_Mission->IsMissionComplete());
    EXPECT_TRUE(mode.Girl()->HasWon());
    EXPECT_GT(StepsUntil([&] { return Judged(); }, 10), 0) << "the next end test ends it";
    EXPECT_EQ(board().LevelResult(), std::optional<bool>(true));
}

TEST_F(CollectModesTest, AFlightStoppedOnTheWayNoLongerHoldsTheEndTest) {
    LevelTarget target = Target(LevelTargetType::COOKIE, 10);
    target.m_Cookie = 1;
    Play(target, ROWS, false);
    At(0, 0).SetCell(CellType::CELL_COOKIE);
    At(0, 0).Explode();
    ASSERT_EQ(board().FishFlying(), 1);
    Steps(10);
    m_Mission->SetMissionFromLevelInfo({}); // the play test reloads the level: the cookie mode ends mid-flight
    Steps(1);
    EXPECT_EQ(board().FishFlying(), 0);
}

class PlaytestCookieTest : public testing::ModeFixture {
protected:
    PlaytestCookieTest() : ModeFixture(true) {}
};

TEST_F(PlaytestCookieTest, InThePlayTestACookieLandsOneFrameAfterItIsSpawned) {
    LevelTarget target = Target(LevelTargetType::COOKIE, 10);
    target.m_Cookie = 3;
    ASSERT_TRUE(board().IsPlaytest());
    Play(target, ROWS, false);
    At(0, 0).SetCell(CellType::CELL_COOKIE);
    At(0, 0).Explode();
    EXPECT_EQ(board().FishFlying(), 1);
    Steps(1);
    EXPECT_EQ(board().FishFlying(), 0);
    EXPECT_EQ(SharedReference::orderBox.Get()->Order(0)->GetNumber(), 2);
}

TEST_F(CollectModesTest, AFishFreedOfItsLastIceTurnsByItsShapeAndLandsInTheBigSlot) {
    struct Shape {
        int row, col, width, height;
        float turn, endScale;
    };
    // One fish of every shape, each under its own ice; 1 by 1 and n by n turn -225 degrees.
    const std::vector<Shape> shapes = {{0, 0, 1, 1, -225, 1},    {0, 1, 2, 1, -180, 1},    {0, 3, 1, 2, -90, 1},
                                       {1, 0, 2, 2, -225, 0.5f}, {3, 0, 3, 2, -180, 0.5f}, {1, 4, 2, 3, -90, 0.5f}};
    LevelTarget target = Target(LevelTargetType::ICE_CREAM, 10);
    target.m_IceCream = int(shapes.size());
    Play(target, ROWS, false);
    for (const Shape& s : shapes) {
        board().AddFish(s.row, s.col, s.width, s.height);
        for (int r = s.row; r < s.row + s.height; ++r)
            for (int c = s.col; c < s.col + s.width; ++c)
                At(r, c).SetCell(CellType::CELL_ICE1);
    }
    auto& mode = *dynamic_cast<FishMode*>(m_Mission->Mode());
    ASSERT_EQ(BigSlotCount(), int(shapes.size()));

    // A formation over iced fish cells is worth those cells to the fish.
    Fomation fm;
    fm.m_CellList = {{0, 0}, {0, 1}, {0, 2}, {0, 5}};
    EXPECT_EQ(GetFishScore(board(), fm), 3);

    // The 2 by 2 fish keeps its place while one of its cells is iced.
    for (const BoardPosition p : {BoardPosition{1, 0}, BoardPosition{1, 1}, BoardPosition{2, 0}})
        At(p.row(), p.col()).Explode();
    EXPECT_EQ(board().FishList().size(), shapes.size());
    EXPECT_EQ(board().FishFlying(), 0);

    std::vector<engine::Handle<Fish>> fish;
    for (const auto& h : board().FishList())
        fish.push_back(h);
    for (int r = 0; r < board().Height(); ++r)
        for (int c = 0; c < board().Width(); ++c)
            if (At(r, c).IsIce()) At(r, c).Explode();
    EXPECT_TRUE(board().FishList().empty());
    const auto* picture = fish[0].Get()->Object().FindChild("Image")->GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(picture->m_Picture, "pictures/mode_fish_free.png") << "out of its ice";
    EXPECT_EQ(board().FishFlying(), int(shapes.size()));
    EXPECT_EQ(m_Mission->GetScore(), int(shapes.size()) * ScoreConfig::FISH);

    // Watch each fish to its last frame: it turns by its shape and shrinks when it is big.
    std::vector<float> turn(shapes.size()), scale(shapes.size());
    std::vector<glm::vec3> last(shapes.size());
    const int frames = StepsUntil([&] {
        for (std::size_t i = 0; i < fish.size(); ++i)
            if (const Fish* f = fish[i].Get()) {
                turn[i] = f->Object().LocalRotation();
                scale[i] = f->Object().LocalScale().x;
                last[i] = f->Object().Position();
            }
        return board().FishFlying() == 0;
    });
    EXPECT_NEAR(frames, 75, 2) << "half a second swelling, three quarters flying";
    const glm::vec3 slot = Box().GetPositionForFishFlyTo();
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        const Shape& s = shapes[i];
        EXPECT_EQ(fish[i].Get(), nullptr) << i << ": eaten";
        EXPECT_NEAR(turn[i], s.turn, std::abs(s.turn) * 0.1f + 1) << s.width << "x" << s.height;
        EXPECT_NEAR(scale[i], s.endScale, 0.1f) << s.width << "x" << s.height;
        EXPECT_LT(glm::distance(glm::vec2(last[i]), glm::vec2(slot)), 1.0f) << i;
    }
    EXPECT_EQ(mode.FishEaten(), int(shapes.size()));
    EXPECT_EQ(BigSlotCount(), 0);
    EXPECT_TRUE(m_Mission->IsMissionComplete());
    EXPECT_TRUE(mode.Girl()->HasWon()) << "the big slot done: she cheers";
}

// A level of another mode may have fish blocks too: a fish freed there flies nowhere and scores nothing, and leaves
// the scene at once instead of standing in it for good (the soak's scene once grew by a third over 2,000 loads).
TEST_F(CollectModesTest, AFishFreedInALevelOfAnotherModeLeavesTheSceneUnscored) {
    // Orders and cookies have a mode; a boss level's has no template in this scene.
    for (const LevelTargetType other : {LevelTargetType::ORDER, LevelTargetType::COOKIE, LevelTargetType::BOSS}) {
        SCOPED_TRACE(fmt::format("level target type {}", int(other)));
        Play(Target(other, 10), ROWS, false);
        board().AddFish(0, 0, 2, 1);
        At(0, 0).SetCell(CellType::CELL_ICE1);
        At(0, 1).SetCell(CellType::CELL_ICE1);
        ASSERT_EQ(board().FishList().size(), 1u);
        const engine::Handle<Fish> fish = board().FishList().front();
        const int score = m_Mission->GetScore();
        At(0, 0).Explode();
        At(0, 1).Explode();
        EXPECT_TRUE(board().FishList().empty()) << "freed";
        Steps(1);
        EXPECT_EQ(fish.Get(), nullptr) << "gone from the scene";
        EXPECT_EQ(board().FishFlying(), 0);
        EXPECT_EQ(m_Mission->GetScore(), score);
    }
}

TEST_F(CollectModesTest, AFlamingoHidesItsFirstFrameAndPlaysOneOfItsFourIdlesNowAndThen) {
    engine::GameObject& bird = world.CreateObject("Flamingo");
    engine::GameObject& figure = world.CreateObject("Figure", &bird);
    auto& picture = figure.AddComponent<engine::SpriteRenderer>();
    picture.m_Picture = "pictures/fish.png";
    auto& animator = figure.AddComponent<engine::Animator>();
    std::vector<std::string> played;
    for (int i = 1; i <= Flamingo::IDLE_GESTURES; ++i) {
        const std::string name = "Idle" + std::to_string(i);
        animator.AddState(name, [&played, name](engine::Animator&) { played.push_back(name); });
    }
    auto& flamingo =
        bird.AddComponent<Flamingo>(0.8f, engine::MakeHandle(animator), picture.HandleOf<engine::Drawable>(&picture));
    Steps(1);
    EXPECT_EQ(figure.LocalScale(), glm::vec3(0.8f));
    EXPECT_EQ(flamingo.State(), FlamingoState::WAITING);
    EXPECT_GE(flamingo.IdleTime(), Flamingo::FIRST_IDLE_MIN - 0.1f);
    EXPECT_LE(flamingo.IdleTime(), Flamingo::FIRST_IDLE_MAX);
    Steps(1);
    EXPECT_TRUE(picture.Enabled()) << "shown again after its first frame";

    Steps(60 * 20);
    ASSERT_EQ(played.size(), 1u) << "the first idle comes 15 to 20 s in";
    Steps(60 * 30);
    EXPECT_GE(played.size(), 4u); // one every 5 to 10 s
    EXPECT_LE(played.size(), 7u);
}

} // namespace
} // namespace wc
