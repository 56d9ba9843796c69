// Jelly levels: a hit on a jelly fountain sends a green jelly to the order that wants one, which counts it when it
// lands, and the level does not end while it flies; with no such order the fountain sends nothing.
#include "board/cell_types.h"
#include "goals/boss_mode.h"
#include "goals/goal_types.h"
#include "goals/green_jelly.h"
#include "hazard_fixture.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace wc {
namespace {

using Pairs = std::vector<std::pair<int, int>>;

constexpr int GREEN_JELLIES = int(OrderType::GREEN_JELLY);

class GreenJellyTest : public testing::HazardFixture {};

TEST_F(GreenJellyTest, AFountainHitWithAGreenJellyOrderSendsOneJellyThatLandsInTheOrderAndWinsTheLastMove) {
    // The line of blues along row 1 hits the fountain above its left end; the one move is the level's last.
    Lay({"J...", "BBO.", "..B."}, {GREEN_JELLIES}, true, 1);
    ASSERT_EQ(Shown(), (Pairs{{GREEN_JELLIES, 1}}));
    world.StartRoutine(board().Object(), board().SwapCell(At(1, 2), At(2, 2)));
    int mostInFlight = 0;
    bool endedInFlight = false;
    const int frames = StepsUntil([&] {
        mostInFlight = std::max(mostInFlight, board().FishFlying());
        if (board().FishFlying() > 0 && board().LevelResult()) endedInFlight = true;
        return board().LevelResult().has_value();
    });
    ASSERT_GT(frames, 0);
    EXPECT_EQ(mostInFlight, 1) << "one green jelly, and no plain piece, flew";
    EXPECT_FALSE(endedInFlight) << "the end waited for it to land";
    EXPECT_EQ(board().LevelResult(), std::optional<bool>(true));
    EXPECT_EQ(Shown(), (Pairs{{GREEN_JELLIES, 0}}));
    EXPECT_EQ(At(0, 0).GetTile()->Type(), TileType::JELLY_SPLASH) << "the fountain stays";
}

TEST_F(GreenJellyTest, WithNoOrderForGreenJellyAFountainHitMakesNoJelly) {
    Lay({"J...", "BBO.", "..B."}, {GIFT_BOXES}, true);
    world.StartRoutine(board().Object(), board().SwapCell(At(1, 2), At(2, 2)));
    int mostInFlight = 0;
    ASSERT_GT(StepsUntil([&] {
                  mostInFlight = std::max(mostInFlight, board().FishFlying());
                  return board().CanMove() && !board().IsBoardLockedDuringMove();
              }),
              0);
    EXPECT_EQ(mostInFlight, 0);
    EXPECT_EQ(Shown(), (Pairs{{GIFT_BOXES, 1}}));

    // Asked straight, with the gift-box order alone, the fountain's routine makes nothing and ends a frame later.
    const int frames = RunToEnd(SpawnRandomJelly(board(), At(0, 0).Object().Position()));
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(board().FishFlying(), 0);
}

TEST_F(GreenJellyTest, EachJellyReservesOneUnitSoTwoHitsOnAnOrderOfOneSendOnlyOne) {
    Lay({"J...", "...."}, {GREEN_JELLIES}, true);
    const glm::vec3 at = At(0, 0).Object().Position();
    const engine::RoutineHandle first = world.StartRoutine(board().Object(), SpawnRandomJelly(board(), at));
    // The jelly sets off from the fountain as a piece of no cell and no colour.
    engine::GameObject* flying = world.Find("Jelly");
    ASSERT_NE(flying, nullptr);
    const Tile& jelly = *flying->GetComponent<Tile>();
    EXPECT_EQ(jelly.Type(), TileType::GREEN_JELLY);
    EXPECT_EQ(jelly.Color(), -1);
    EXPECT_EQ(jelly.CellOwner(), nullptr);
    EXPECT_TRUE(jelly.IsFlying());
    EXPECT_EQ(flying->Position(), at);
    ASSERT_EQ(StepsUntil([&] { return !first.IsRunning(); }), 1);
    RunToEnd(SpawnRandomJelly(board(), at));
    EXPECT_EQ(board().FishFlying(), 1);
    ASSERT_GT(StepsUntil([&] { return board().FishFlying() == 0; }), 0);
    EXPECT_EQ(Shown(), (Pairs{{GREEN_JELLIES, 0}}));
}

} // namespace
} // namespace wc

namespace wc {
namespace {

TEST_F(GreenJellyTest, ALineOverGreenAndRedJellyFloorsPeelsThemAndTheQueensModeCountsEachOnlyInABossLevel) {
    for (const LevelTargetType mode : {LevelTargetType::BOSS, LevelTargetType::ORDER}) {
        LevelTarget target = Target(mode, 10);
        target.m_Fairies = 1;
        target.m_TypeNeed = {GIFT_BOXES};
        target.m_Quantity = {1};
        Play(target, {"....", "BBO.", "..B."}, false);
        At(1, 0).SetCell(CellType::CELL_GREEN_JELLY);
        At(1, 1).SetCell(CellType::CELL_RED_JELLY);
        At(1, 2).SetCell(CellType::CELL_GREEN_JELLY); // the blue that slides in lands here
        ASSERT_GT(Move(1, 2, 2, 2), 0);
        for (int col = 0; col < 3; ++col)
            EXPECT_EQ(At(1, col).cellType(), CellType::CELL_NORMAL) << col;
        if (auto* boss = dynamic_cast<BossMode*>(m_Mission->Mode())) {
            EXPECT_EQ(mode, LevelTargetType::BOSS);
            EXPECT_EQ(boss->GetGreenLeft(), -2);
            EXPECT_EQ(boss->GetRedLeft(), -1);
        } else {
            EXPECT_EQ(mode, LevelTargetType::ORDER) << "a boss level has the queen's mode";
        }
    }
}

} // namespace
} // namespace wc
