/*
 * Drives tweens by stepping a real world in sixtieths of a second and checks where the tweened
 * objects stand after a known number of frames. The fixture holds the world, its tween system, one
 * object to move, a completion counter and a log; a test starts a tween, calls Frames, then reads
 * the transform, the handle or the counter. Nothing moves between calls to Frames, so a change
 * seen straight after a call such as Kill or SetActive came from that call itself. Positions on
 * the way are compared with a tolerance, while finished tweens are mostly held to their exact end
 * value.
 */
#include "engine/tween.h"
#include "engine/world.h"

#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace wc::engine {
namespace {

// Makes the durations used here whole numbers of frames: 0.25 s is 15, 0.5 s is 30 and 1 s is 60.
constexpr double FRAME = 1.0 / 60.0;

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class TweensTest : public ::testing::Test {
protected:
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            world.Step(FRAME);
    }
    // The hook captures the fixture, so tweens given separate hooks still add to the one counter.
    std::function<void()> CountCompletion() {
        return [this] { ++completions; };
    }

    // Declared before the world: the world's teardown still ends tweens and calls their completions.
    int completions = 0;
    // Also declared before the world, since callbacks that write to it belong to tweens that may
    // still be running when a test ends.
    std::vector<std::string> log;
    World world{World::Options{}};
    // Needs the world built first, as does the piece below: members are initialised in the order
    // they are declared.
    Tweens& tweens = world.GetTweens();
    GameObject& piece = world.CreateObject("piece");
};

TEST_F(TweensTest, MoveOfOneSecondArrivesOnItsSixtiethFrameAndCompletesOnce) {
    piece.SetPosition({0, 0, 0});
    // Six units over 60 frames is 0.1 a frame: 3 after 30 frames, about 5.9 after 59, and exactly
    // 6 on the sixtieth.
    const TweenHandle move = tweens.Move(piece, {6, 0, 0}, 1.0f).OnComplete(CountCompletion());
    Frames(30);
    ExpectNear(piece.Position(), {3, 0, 0});
    Frames(29);
    EXPECT_LT(piece.Position().x, 6.0f);
    EXPECT_TRUE(move.IsPlaying());
    EXPECT_EQ(completions, 0);
    Frames(1);
    EXPECT_EQ(piece.Position(), glm::vec3(6, 0, 0));
    EXPECT_FALSE(move.IsPlaying());
    EXPECT_EQ(completions, 1);
    Frames(10);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweensTest, EasingShapesTheWay) {
    // OutQuad is 1 - (1 - t)², so t = 0.5 gives 0.75, and 0.75 of 4 units is 3.
    tweens.Move(piece, {4, 0, 0}, 1.0f, Ease::OutQuad);
    Frames(30);
    ExpectNear(piece.Position(), {3, 0, 0}); // OutQuad at half time has gone three quarters of the way
}

TEST_F(TweensTest, DelayWaitsAndTheStartIsReadWhenItBegins) {
    // The delay takes 30 frames and the move 30 more. Frame 45 is halfway through the move: from
    // the late start of 2 that is 3, whereas a start read at creation, 0, would give 2.
    const TweenHandle move = tweens.MoveLocal(piece, {4, 0, 0}, 0.5f).SetDelay(0.5f);
    Frames(10);
    piece.SetLocalPosition({2, 0, 0}); // moved by something else while the tween waits
    Frames(19);
    EXPECT_EQ(piece.LocalPosition(), glm::vec3(2, 0, 0));
    EXPECT_TRUE(move.IsPlaying());
    Frames(16);
    ExpectNear(piece.LocalPosition(), {3, 0, 0});
    Frames(15);
    EXPECT_EQ(piece.LocalPosition(), glm::vec3(4, 0, 0));
    EXPECT_FALSE(move.IsPlaying());
}

TEST_F(TweensTest, YoyoLoopsGoThereAndBack) {
    // Starts outside the tween's range of 0 to 1, so a callback that never ran can't pass for a
    // real value.
    float value = -1;
    // Three plays of 30 frames end on frame 90. The checks fall on frames 15, 45, 60, 89 and 90,
    // and the completion comes once, after the last play.
    const TweenHandle fade = tweens.Value(piece, 0, 1, 0.5f, Ease::Linear, [&](float v) { value = v; })
                                 .SetLoops(3, true)
                                 .OnComplete(CountCompletion());
    Frames(15);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    Frames(30); // halfway through the second play, which runs back
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    Frames(15);
    EXPECT_NEAR(value, 0.0f, 1e-4f);
    Frames(29);
    EXPECT_TRUE(fade.IsPlaying());
    EXPECT_EQ(completions, 0);
    Frames(1);
    EXPECT_EQ(value, 1.0f); // an odd number of plays ends at the end
    EXPECT_EQ(completions, 1);

    float back = -1;
    tweens.Value(piece, 0, 1, 0.5f, Ease::Linear, [&](float v) { back = v; }).SetLoops(2, true);
    Frames(60);
    EXPECT_EQ(back, 0.0f); // an even number ends back at the start
}

TEST_F(TweensTest, EndlessLoopsRunUntilKilledWithComplete) {
    // A turn takes 15 frames, so 610 frames are 40 whole turns and 10 frames, near 60 degrees. The
    // count of 1 after the kill shows that the finished turns did not call the completion.
    const TweenHandle spin = tweens.Rotate(piece, 90, 0.25f).SetLoops(-1, false).OnComplete(CountCompletion());
    Frames(610); // two thirds into its forty-first turn
    EXPECT_TRUE(spin.IsPlaying());
    EXPECT_GT(piece.LocalRotation(), 0.0f);
    EXPECT_LT(piece.LocalRotation(), 90.0f);
    // Killing with true jumps to the end value and completes at once, with no frame in between;
    // the second such kill finds the tween over and changes nothing.
    spin.Kill(true);
    EXPECT_EQ(piece.LocalRotation(), 90.0f);
    EXPECT_EQ(completions, 1);
    spin.Kill(true);
    Frames(5);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(piece.LocalRotation(), 90.0f);
}

TEST_F(TweensTest, KillWithoutCompleteStopsWhereItIsAndCallsNothing) {
    const TweenHandle move = tweens.Move(piece, {6, 0, 0}, 1.0f).OnComplete(CountCompletion());
    Frames(30);
    move.Kill();
    const glm::vec3 stopped = piece.Position();
    Frames(60);
    EXPECT_EQ(piece.Position(), stopped);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(move.IsPlaying());
}

TEST_F(TweensTest, DeactivatingTheOwnerStopsItInPlaceAndCompletesOnce) {
    const TweenHandle move = tweens.Move(piece, {6, 0, 0}, 1.0f).OnComplete(CountCompletion());
    Frames(30);
    const glm::vec3 stopped = piece.Position();
    // Unlike Kill(true), this completes the tween without moving the piece to its end; unlike
    // Kill(), it does call the completion. Reactivating the piece does not resume the move.
    piece.SetActive(false);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(move.IsPlaying());
    piece.SetActive(true);
    Frames(60);
    EXPECT_EQ(piece.Position(), stopped);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweensTest, DestroyingTheOwnerCompletesOnce) {
    GameObject& doomed = world.CreateObject("doomed");
    tweens.Scale(doomed, {2, 2, 2}, 1.0f).OnComplete(CountCompletion());
    // Five seconds is 300 frames, so neither tween can finish by itself in the 13 frames run here:
    // both completions come from the destruction.
    tweens.Scale(doomed, {3, 3, 3}, 1.0f).SetDelay(5).OnComplete(CountCompletion()); // still waiting
    Frames(10);
    world.Destroy(doomed);
    Frames(3);
    EXPECT_EQ(completions, 2);
}

TEST_F(TweensTest, TweensOfAnInactiveObjectWaitForIt) {
    GameObject& hidden = world.CreateObject("hidden");
    // Inactive before the tween is made, which leaves it pending; deactivating an owner whose
    // tween already runs ends that tween instead.
    hidden.SetActive(false);
    const TweenHandle grow = tweens.Scale(hidden, {2, 2, 2}, 0.5f);
    Frames(60);
    EXPECT_EQ(hidden.LocalScale(), glm::vec3(1));
    EXPECT_TRUE(grow.IsPlaying());
    hidden.SetActive(true);
    Frames(30);
    EXPECT_EQ(hidden.LocalScale(), glm::vec3(2));
}

TEST_F(TweensTest, CallbacksMayStartAndKillTweensMidStep) {
    GameObject& other = world.CreateObject("other");
    GameObject& third = world.CreateObject("third");
    TweenHandle follow;
    TweenHandle later;
    // Completes in frame 30. The hook captures both handles by reference, so it sees the value
    // given to the second one below, before any frame runs.
    tweens.Move(piece, {1, 0, 0}, 0.5f).OnComplete([&] {
        follow = tweens.Move(other, {60, 0, 0}, 1.0f);
        later.Kill();
    });
    later = tweens.Move(third, {100, 0, 0}, 1.0f); // made after the first, so it steps after it in a frame
    Frames(30);
    EXPECT_EQ(piece.Position(), glm::vec3(1, 0, 0));
    EXPECT_TRUE(follow.IsPlaying());
    EXPECT_EQ(other.Position(), glm::vec3(0)); // starts stepping the next frame
    const glm::vec3 thirdStopped = third.Position();
    EXPECT_NEAR(thirdStopped.x, 100.0f * 29 / 60, 1e-3f); // killed before its step in the thirtieth frame
    Frames(1);
    // One frame of 60 units over 60 frames.
    ExpectNear(other.Position(), {1, 0, 0});
    EXPECT_EQ(third.Position(), thirdStopped);
}

TEST_F(TweensTest, TweensStepInTheOrderTheyWereMadeThroughReusedSlots) {
    const auto logger = [this](const std::string& name) { return [this, name](float) { log.push_back(name); }; };
    const TweenHandle first = tweens.Value(piece, 0, 1, 1, Ease::Linear, logger("first"));
    tweens.Value(piece, 0, 1, 1, Ease::Linear, logger("second"));
    Frames(1);
    // Frees a slot before the third tween is made; stepping by slot rather than by age could then
    // put "third" ahead of "second".
    first.Kill();
    tweens.Value(piece, 0, 1, 1, Ease::Linear, logger("third"));
    log.clear();
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"second", "third"}));
}

TEST_F(TweensTest, ZeroLengthAppliesItsEndAtTheFirstStep) {
    // Even with no duration the move waits for a step: the piece is still at the origin right
    // after the call.
    const TweenHandle jump = tweens.Move(piece, {3, 4, 0}, 0).OnComplete(CountCompletion());
    EXPECT_EQ(piece.Position(), glm::vec3(0));
    Frames(1);
    EXPECT_EQ(piece.Position(), glm::vec3(3, 4, 0));
    EXPECT_FALSE(jump.IsPlaying());
    EXPECT_EQ(completions, 1);
}

TEST_F(TweensTest, IgnoringTimeScaleRunsThroughAPause) {
    GameObject& menu = world.CreateObject("menu");
    tweens.Move(piece, {1, 0, 0}, 0.5f);
    tweens.Move(menu, {1, 0, 0}, 0.5f).SetIgnoreTimeScale(true);
    // Set after both tweens were made, so the scale counts as they step, and the choice to ignore
    // it belongs to the single tween.
    world.Time().timeScale = 0;
    Frames(30);
    EXPECT_EQ(piece.Position(), glm::vec3(0));
    EXPECT_EQ(menu.Position(), glm::vec3(1, 0, 0));
}

TEST_F(TweensTest, EachKindDrivesItsOwnPartOfTheTransform) {
    GameObject& board = world.CreateObject("board");
    board.SetPosition({10, 0, 0});
    GameObject& cake = world.CreateObject("cake", &board);
    GameObject& cherry = world.CreateObject("cherry", &board);
    tweens.MoveLocal(cake, {1, 0, 0}, 0.5f);
    // Move aims at a world position and MoveLocal at one relative to the parent: with the board at
    // x = 10, the cherry ends at world 5, while the cake's local 1 is world 11.
    tweens.Move(cherry, {5, 0, 0}, 0.5f);
    tweens.Rotate(cake, 180, 0.5f);
    tweens.Scale(cherry, {0.5f, 0.5f, 1}, 0.5f);
    Frames(30);
    EXPECT_EQ(cake.LocalPosition(), glm::vec3(1, 0, 0));
    ExpectNear(cake.Position(), {11, 0, 0});
    ExpectNear(cherry.Position(), {5, 0, 0});
    EXPECT_EQ(cake.LocalRotation(), 180.0f);
    EXPECT_EQ(cherry.LocalScale(), glm::vec3(0.5f, 0.5f, 1));
}

TEST_F(TweensTest, CurvedFlightBendsTowardsItsControlPoint) {
    piece.SetPosition({0, 0, 0});
    // A quadratic curve from the piece's position: at half time it is a quarter start, half
    // control point and a quarter end, so x = 0.25 * 2 = 0.5 and y = 0.5 * 2 = 1. The control
    // point itself is not reached.
    tweens.MoveCurve(piece, {0, 2, 0}, {2, 0, 0}, 1.0f);
    Frames(30);
    ExpectNear(piece.Position(), {0.5f, 1, 0});
    Frames(30);
    EXPECT_EQ(piece.Position(), glm::vec3(2, 0, 0));
}

TEST_F(TweensTest, SplinePassesThroughEveryPoint) {
    piece.SetPosition({9, 9, 9}); // the spline starts at its own first point, not here
    // Four points make three stretches of 30 frames, equal in time though the last is twice as
    // long as the first. Frame 1 is already a thirtieth into the first stretch, hence its looser
    // tolerance.
    tweens.MoveSpline(piece, {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {4, 2, 0}}, 1.5f);
    Frames(1);
    ExpectNear(piece.Position(), {0, 0, 0}, 0.05f);
    Frames(29);
    ExpectNear(piece.Position(), {1, 1, 0}, 1e-3f);
    Frames(30);
    ExpectNear(piece.Position(), {2, 0, 0}, 1e-3f);
    Frames(30);
    EXPECT_EQ(piece.Position(), glm::vec3(4, 2, 0));
}

} // namespace
} // namespace wc::engine
