// Order levels with the game's own guest mode and order box: a scripted one-move level won by one line, the orders
// filling their slots and the queue taking the slot of each finished order, the reservation of a unit before the
// flight and its delivery on arrival, and the guest's idle cycle, meals and finish.
#include "board/tile.h"
#include "core/score_config.h"
#include "engine/animator.h"
#include "engine/drawable.h"
#include "goals/guest.h"
#include "goals/guest_mode.h"
#include "mode_fixture.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace wc {
namespace {

using Pairs = std::vector<std::pair<int, int>>;

class GuestModeTest : public testing::ModeFixture {
protected:
    // An order level of these orders and moves on a small board with no line on it.
    void Orders(std::vector<int> kinds, std::vector<int> counts, int moves = 10, bool start = true) {
        LevelTarget target = Target(LevelTargetType::ORDER, moves);
        target.m_TypeNeed = std::move(kinds);
        target.m_Quantity = std::move(counts);
        Play(target, {"BPBGR", "OBORG", "GRPYB"}, start);
    }
    GuestMode& Mode() { return *dynamic_cast<GuestMode*>(m_Mission->Mode()); }
    Guest& Girl() { return *Mode().Girl(); }
    // Reserves a piece through the goal keeper and answers the slot it goes to, or -1.
    int Reserve(TileType type, int color) {
        glm::vec3 target{0};
        int slot = -1;
        bool cheshire = true;
        if (!m_Mission->WillBeEarn(type, color, target, slot, cheshire)) return -1;
        EXPECT_FALSE(cheshire);
        EXPECT_EQ(target, Box().Order(slot)->GetFlyToPosition());
        return slot;
    }
    void Deliver(TileType type, int color, int slot) { m_Mission->OnTileEarn(type, color, slot, false); }
    void AfterSetUp() { Steps(int(GuestMode::SET_UP_SECONDS * 60) + 2); }
};

TEST_F(GuestModeTest, OneOrderOfThreeBluesWonByOneLineScoresTheLineAndThreeDeliveriesAndEndsWonWithItsStars) {
    Orders({0}, {3}, 1);
    AfterSetUp();
    ASSERT_EQ(Shown(), (Pairs{{0, 3}}));
    GameManager& gm = *GameManager::Instance();
    const int level = board().CurrentLevel();

    // The purple at (0, 1) swaps with the blue below it: a line of three blues along the top row.
    world.StartRoutine(board().Object(), board().SwapCell(At(1, 1), At(0, 1)));
    bool flewWithTheResultOpen = false;
    const int frames = StepsUntil([&] {
        if (board().FishFlying() > 0 && board().LevelResult()) flewWithTheResultOpen = true;
        return gm.GetLevelScore(level) != 0;
    });
    ASSERT_GT(frames, 0);
    EXPECT_FALSE(flewWithTheResultOpen) << "no result while a piece is in the air";
    EXPECT_EQ(m_Mission->GetScore(), ScoreConfig::FormationScore(3) + 3 * ScoreConfig::ORDER);
    EXPECT_EQ(board().LevelResult(), std::optional<bool>(true));
    EXPECT_EQ(gm.GetLevelResult(level), 2) << "210 lies between the second and the third star";
    EXPECT_EQ(Shown(), (Pairs{{0, 0}}));
    EXPECT_EQ(m_Mission->GetMovesLeft(), 0);
    EXPECT_TRUE(Girl().HasWon());
}

TEST_F(GuestModeTest, OrdersFillTheSlotsInFileOrderAndEachFinishedOrderIsReplacedByTheNextQueuedOne) {
    int completed = 0;
    EventManager::StartListening(UIOrder::ORDER_COMPLETED, [&] { ++completed; }, board().Object());
    // Five orders for three slots; the empty second one gives its slot to the next at once.
    Orders({0, 1, 2, 4, 5, 3}, {1, 0, 1, 2, 1, 1});
    EXPECT_TRUE(Shown().empty()) << "the box fills after a pause";
    EXPECT_FALSE(m_Mission->IsMissionComplete()) << "orders still to show are not met";
    AfterSetUp();
    EXPECT_EQ(Shown(), (Pairs{{0, 1}, {2, 1}, {4, 2}}));
    EXPECT_EQ(Mode().QueuedKinds(), (std::vector<int>{5, 3}));

    Deliver(TileType::COLOR, 2, Reserve(TileType::COLOR, 2));
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Shown(), (Pairs{{0, 1}, {5, 1}, {4, 2}})) << "the next order takes the finished one's slot";
    Deliver(TileType::COLOR, 0, Reserve(TileType::COLOR, 0));
    EXPECT_EQ(Shown(), (Pairs{{3, 1}, {5, 1}, {4, 2}}));
    EXPECT_TRUE(Mode().QueuedKinds().empty());

    for (const auto& [color, times] : {std::pair{3, 1}, std::pair{5, 1}, std::pair{4, 2}})
        for (int i = 0; i < times; ++i) {
            EXPECT_FALSE(m_Mission->IsMissionComplete());
            Deliver(TileType::COLOR, color, Reserve(TileType::COLOR, color));
        }
    EXPECT_EQ(Shown(), (Pairs{{3, 0}, {5, 0}, {4, 0}})) << "with nothing queued, done orders stay at 0";
    EXPECT_EQ(completed, 5);
    EXPECT_TRUE(m_Mission->IsMissionComplete());
    EXPECT_EQ(m_Mission->GetScore(), 6 * ScoreConfig::ORDER);
    EXPECT_TRUE(Girl().HasWon()) << "the last order done: she cheers at once";
    // Each done order shows its tick; a replaced one went with its slot.
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_TRUE(Box().Order(slot)->Object().FindInSubtree("Tick")->ActiveSelf()) << slot;
}

TEST_F(GuestModeTest, APieceReservesTheFirstSlotThatStillNeedsItAndCountsDownOnlyOnArrival) {
    // Two slots of greens, then a cream-cake order.
    Orders({3, 3, 7}, {1, 2, 1});
    AfterSetUp();
    std::vector<int> kinds, amounts;
    m_Mission->GetCurrentDemand(kinds, amounts);
    EXPECT_EQ(kinds, (std::vector<int>{3, 3, 7}));
    EXPECT_EQ(amounts, (std::vector<int>{1, 2, 1}));

    struct Case {
        TileType type;
        int color, slot;
    };
    for (const Case c : {Case{TileType::COLOR, 3, 0}, Case{TileType::VERTICAL, 3, 1}, Case{TileType::BOMB, 3, -1},
                         Case{TileType::WRAPPED, 3, 1}, Case{TileType::COLOR, 3, -1},
                         Case{TileType::CREAMCAKE_3, -1, 2}, Case{TileType::CHOCOLATE, 0, -1}})
        EXPECT_EQ(Reserve(c.type, c.color), c.slot) << int(c.type) << " " << c.color;
    EXPECT_EQ(Shown(), (Pairs{{3, 1}, {3, 2}, {7, 1}})) << "reserved, not yet arrived";
    kinds.clear();
    amounts.clear();
    m_Mission->GetCurrentDemand(kinds, amounts);
    EXPECT_TRUE(kinds.empty()) << "nothing more is needed while the reserved pieces fly";
    EXPECT_FALSE(m_Mission->IsMissionComplete());

    // Two arrivals within a second play one sparkle.
    const UIOrder& second = *Box().Order(1);
    Deliver(TileType::VERTICAL, 3, 1);
    EXPECT_TRUE(second.Sparkling());
    Steps(30);
    Deliver(TileType::COLOR, 3, 1);
    Steps(35);
    EXPECT_FALSE(second.Sparkling()) << "one second after the first arrival";
    EXPECT_EQ(Shown(), (Pairs{{3, 1}, {3, 0}, {7, 1}}));
    EXPECT_FALSE(Girl().HasWon());
}

TEST_F(GuestModeTest, TheGuestShowsFromHerSecondFrameIdlesDozesAndEatsAtMostEveryTwoSeconds) {
    Orders({1}, {5});
    Guest& girl = Girl();
    engine::Animator& animator = *girl.GetAnimator();
    const auto shown = [&] {
        for (engine::Drawable* part : animator.Object().GetComponentsInChildren<engine::Drawable>())
            if (!part->Enabled()) return false;
        return true;
    };
    EXPECT_FALSE(shown()) << "not on her first frame";
    EXPECT_EQ(animator.CurrentState(), "Appear");
    Steps(1);
    EXPECT_TRUE(shown());
    EXPECT_GT(StepsUntil([&] { return animator.CurrentState() == "idle"; }, 60), 0) << "she has popped up";

    // Alone: one idle gesture at 5 s, asleep after 10 s.
    EXPECT_GT(StepsUntil([&] { return girl.PlayedIdle(); }), 0);
    EXPECT_NEAR(girl.IdleTime(), Guest::IDLE_SECONDS, 0.05);
    EXPECT_TRUE(animator.CurrentState() == "Idle2" || animator.CurrentState() == "Idle3");
    EXPECT_GT(StepsUntil([&] { return animator.CurrentState() == "sleep"; }), 0);
    EXPECT_LT(girl.IdleTime(), 0.05) << "her timer starts again as she falls asleep";

    // Fed while asleep she eats; fed again within two seconds she goes on eating, but her timer starts again.
    girl.Feed();
    EXPECT_EQ(animator.CurrentState(), "Feed");
    EXPECT_FALSE(girl.PlayedIdle());
    Steps(90);
    EXPECT_EQ(animator.CurrentState(), "idle");
    girl.Feed();
    EXPECT_EQ(animator.CurrentState(), "idle") << "her last meal began 1.5 s ago";
    EXPECT_EQ(girl.IdleTime(), 0);

    // No fear once she has cheered, and her cheer outlasts her idle cycle.
    girl.SetWinTrigger();
    girl.PlayFearAnimation();
    EXPECT_EQ(animator.CurrentState(), "Win");
    Steps(11 * 60);
    EXPECT_EQ(animator.CurrentState(), "Win");
}

TEST_F(GuestModeTest, HerFinishTakesHerFigureAwayAndWithTheGoalMetLetsTheResultsOpen) {
    Orders({1}, {1}, 10, false); // the board's own end test would play the win effect too
    AfterSetUp();
    Deliver(TileType::COLOR, 1, Reserve(TileType::COLOR, 1));
    ASSERT_TRUE(m_Mission->IsMissionComplete());
    Guest& girl = Girl();
    const engine::Handle<engine::GameObject> figure = girl.GetAnimator()->Object().Self();
    girl.FinishOrder();
    girl.FinishOrder(); // once only
    const int frames = StepsUntil([&] { return girl.FinishedAnim(); });
    ASSERT_GT(frames, 0);
    EXPECT_EQ(figure.Get(), nullptr) << "her figure has gone";
    EXPECT_EQ(girl.GetAnimator(), nullptr);
    girl.Feed(); // with no figure, nothing to animate
    EXPECT_FALSE(board().CanShowEndGame());
    EXPECT_GT(StepsUntil([&] { return board().CanShowEndGame(); }, 130), 110) << "the win effect's two seconds";
}

TEST_F(GuestModeTest, ALevelSetUpAgainOnTheSameBoardShowsOnlyItsOwnOrders) {
    Orders({0, 1}, {4, 4});
    AfterSetUp();
    Deliver(TileType::COLOR, 1, Reserve(TileType::COLOR, 1));
    Orders({2}, {3}); // the play test reloads the level
    AfterSetUp();
    EXPECT_EQ(Shown(), (Pairs{{2, 3}}));

    LevelTarget cookies = Target(LevelTargetType::COOKIE, 10);
    cookies.m_Cookie = 5;
    Play(cookies, {"BPBGR", "OBORG", "GRPYB"});
    EXPECT_EQ(Shown(), (Pairs{{int(OrderType::COOKIE), 5}})) << "the single order in entry 0";
}

} // namespace
} // namespace wc
