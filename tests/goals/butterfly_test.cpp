// Butterflies with the game's own butterfly: the looping path through its eight points, the flight that lands
// exactly on its target however the last frame overshoots, the target turned striped of its colour, and the refill
// that waits for every butterfly it sends off.
#include "goals/butterfly.h"
#include "mode_fixture.h"
#include "scenes/hazard_templates.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace wc {
namespace {

// Frame counts below come from dividing this by a speed per second, with one Steps(1) taken as one
// frame.
constexpr int FRAMES_A_SECOND = 60;

class ButterFlyTest : public testing::ModeFixture {
protected:
    // The default initialiser of m_ButterFly runs before this body, so the template is ready to
    // preload. The pool's name must match the one Spawn asks for.
    ButterFlyTest() {
        m_TileLook.m_ButterFlyTemplate = ButterFlyPieceTemplate();
        SimplePool::Preload(m_ButterFly, POOLED, "ButterFly");
    }
    // A butterfly from the pool at `from`.
    ButterFly& Spawn(glm::vec3 from) { return *SimplePool::Spawn("ButterFly", from, 0)->GetComponent<ButterFly>(); }
    // How many butterflies are out of the pool and still there.
    int Flying() {
        int count = 0;
        // Only the copies numbered 1 to POOLED are looked up. One that is inactive or already
        // destroyed adds 0.
        for (int i = 1; i <= POOLED; ++i) // the pool names its copies "ButterFly (1)" and on
            if (const engine::GameObject* each = world.Find("ButterFly (" + std::to_string(i) + ")"))
                count += each->ActiveInHierarchy() && !each->IsDestroyed();
        return count;
    }
    bool Striped(const Tile& t) { return t.Type() == TileType::VERTICAL || t.Type() == TileType::HORIZONAL; }

    static constexpr int POOLED = 5;
    engine::Template m_ButterFly = ButterFlyTemplate();
};

TEST_F(ButterFlyTest, ThePathLoopsToTheRightOfTheWayThroughItsEightPointsAndEndsOnTheTarget) {
    Draw({"BOP"});
    const glm::vec3 from{0, 0, -6}, to{5, 0, -6}; // k = 1, u = +x, the side s = -y
    ButterFly& butterfly = Spawn(from);
    // No frame is stepped in this test, so the path must be complete as soon as StartFly returns.
    butterfly.SetTarget(At(0, 0).GetTile(), to, TileType::COLOR, {});
    butterfly.StartFly();
    // Along the way the points lie at 0, 1, 3, 3, 2, 2, 4, 5 and to the side at 0, 0, 0.2, 0.8,
    // 0.8, 0.2, 0, 0: out to 3, aside, back to 2, then on to the target.
    const std::vector<glm::vec3> expected{{0, 0, -6},     {1, 0, -6},     {3, -0.2f, -6}, {3, -0.8f, -6},
                                          {2, -0.8f, -6}, {2, -0.2f, -6}, {4, 0, -6},     {5, 0, -6}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(butterfly.Path()[i].x, expected[i].x, 1e-5f);
        EXPECT_NEAR(butterfly.Path()[i].y, expected[i].y, 1e-5f);
        // Eight points bound seven equal steps of the parameter, so point i lies at i / 7; point
        // 3, for example, at about 0.43.
        const glm::vec3 on = butterfly.PointAt(float(i) / 7);
        EXPECT_NEAR(on.x, expected[i].x, 1e-4f) << "the curve passes through each point in turn";
        EXPECT_NEAR(on.y, expected[i].y, 1e-4f);
    }
    EXPECT_EQ(butterfly.PointAt(1), to) << "the very end is the target, not a point past the last segment";
}

TEST_F(ButterFlyTest, AFlightWhoseLastFrameOvershootsLandsExactlyOnItsTargetAndMakesItStriped) {
    Draw({"B.R", "OPG"});
    Tile& target = *At(1, 2).GetTile();
    const glm::vec3 to = target.Object().Position() + glm::vec3(0, 0, -1);
    ButterFly& butterfly = Spawn(At(0, 0).Object().Position() + glm::vec3(0, 0, -6));
    int completions = 0;
    butterfly.SetTarget(&target, to, TileType::COLOR, [&] { ++completions; });
    butterfly.StartFly();
    // The butterfly is destroyed at the end of its flight, so its reference must not be used after
    // that; the handle can still be asked.
    const engine::Handle<engine::GameObject> object = butterfly.Object().Self();

    // 0.65 a second reaches 1 between frames 92 and 93: the 93rd frame would take the flight past its end.
    int frames = 0;
    // The cap of 200 frames ends the loop if the flight never lands, and the frame count below
    // then fails.
    while (!butterfly.HasReached() && frames < 200) {
        Steps(1);
        ++frames;
    }
    EXPECT_EQ(frames, int(std::ceil(FRAMES_A_SECOND / ButterFly::FLY_SPEED)));
    // Unclamped, 93 frames would give 93 * 0.65 / 60 = 1.0075.
    EXPECT_EQ(butterfly.FlyTime(), 1.f);
    EXPECT_EQ(butterfly.Object().Position(), to) << "exactly on the target";
    EXPECT_TRUE(Striped(target)) << int(target.Type());
    EXPECT_EQ(target.Color(), 3) << "it keeps its green";
    EXPECT_EQ(completions, 0) << "not before it has shrunk away";

    // The cast drops a part of a frame, and the two extra frames cover that and the clean-up.
    Steps(int(FRAMES_A_SECOND / ButterFly::SCALE_BACK_SPEED) + 2);
    EXPECT_FALSE(object) << "destroyed, not back in its pool";
    EXPECT_EQ(completions, 1);
    Steps(10);
    EXPECT_EQ(completions, 1) << "once only";
}

TEST_F(ButterFlyTest, EveryTargetTurnsStripedOfItsOwnColourBothWaysOverManyFlights) {
    int vertical = 0, horizontal = 0;
    for (int flight = 0; flight < 12; ++flight) {
        // The row is drawn afresh because the flight before left a striped piece in it. Its
        // letters stand in colour order, so a column's number is also its piece's colour: column 3
        // is G, colour 3.
        Draw({"BOPGRY"});
        const int col = flight % 6;
        Tile& target = *At(0, col).GetTile();
        ButterFly& butterfly = Spawn({0, 3, -6});
        butterfly.SetTarget(&target, target.Object().Position(), TileType::COLOR, {});
        butterfly.StartFly();
        // Two seconds are 120 frames, enough for the 93 of the flight.
        Steps(2 * FRAMES_A_SECOND);
        EXPECT_EQ(target.Color(), col);
        vertical += target.Type() == TileType::VERTICAL;
        horizontal += target.Type() == TileType::HORIZONAL;
    }
    // A piece has one type, so a sum of 12 means that every flight striped its target; the two
    // checks after it show that the direction is not fixed.
    EXPECT_EQ(vertical + horizontal, 12);
    EXPECT_GT(vertical, 0);
    EXPECT_GT(horizontal, 0);
}

TEST_F(ButterFlyTest, TheRefillSendsEveryButterflyPieceOffAndWaitsUntilEachHasLanded) {
    Draw({"B.R", "OPG", "Y.B"});
    // A '.' cell still holds a tile object, which SetTile turns into the butterfly piece.
    At(0, 1).GetTile()->SetTile(TileType::BUTTERFLY, 0);
    At(2, 1).GetTile()->SetTile(TileType::BUTTERFLY, 0);
    const engine::RoutineHandle refill = world.StartRoutine(board().Object(), board().RefillBoard(true));
    int frames = 0;
    int mostFlying = 0;
    while (refill.IsRunning() && frames < 600) {
        Steps(1);
        ++frames;
        // The peak is kept frame by frame, since both butterflies are gone by the time the refill
        // ends.
        mostFlying = std::max(mostFlying, Flying());
    }
    EXPECT_EQ(mostFlying, 2) << "both took off at once";
    EXPECT_GT(frames, int(FRAMES_A_SECOND / ButterFly::FLY_SPEED)) << "the refill waited for the flights";
    EXPECT_EQ(Flying(), 0) << "and for both to have shrunk away";
    int striped = 0;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (const Tile* t = At(r, c).GetTile()) {
                EXPECT_FALSE(t->IsButterFly());
                striped += Striped(*t);
            }
    // Had both butterflies chosen the same piece, only one would be striped.
    EXPECT_EQ(striped, 2) << "two different plain pieces at rest";
}

TEST_F(ButterFlyTest, ButterfliesWithNoPlainPieceToFlyToLeaveAndHoldNothingUp) {
    Draw({"jjj", "j.j"});
    At(1, 1).GetTile()->SetTile(TileType::BUTTERFLY, 0);
    const engine::RoutineHandle refill = world.StartRoutine(board().Object(), board().RefillBoard(true));
    // The limit of 60 frames is shorter than a flight of 93, so a refill that waited for one would
    // not finish in time.
    EXPECT_GT(StepsUntil([&] { return !refill.IsRunning(); }, 60), 0);
    EXPECT_EQ(Flying(), 0);
    EXPECT_EQ(At(1, 1).GetTile(), nullptr);
}

} // namespace
} // namespace wc
