// A piece hit by an explosion: once a round, its neighbours' obstacles hit when asked or when it lies in a
// formation, the obstacles that take several hits, the scores, a goal taking a piece, a wrapped piece's two blasts,
// and the bursts it leaves (none in the play test).
#include "core/score_config.h"
#include "goal_board_fixture.h"
#include "tests/support/log_capture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace wc {
namespace {

using enum TileType;

// Each test draws a fresh board, turns some pieces into the kind it needs, hits them directly and
// reads the result in two stages. Changes of cell and kind show at once; scores, bursts and
// animations show only after frames have been stepped. A piece takes one hit a round, so a test
// that wants another must reset the explosion flags and let the last hit play out. Scores and the
// goals' and effects' counters run on between boards, so tests compare differences, clear them or
// expect the running total.
class TileExplodeTest : public testing::GoalBoardFixture {
protected:
    // A board drawn at the start of an explosion round: pieces come from the pool with the flags of their last.
    void Fresh(const std::vector<std::string>& rows) {
        Draw(rows);
        board().ResetExplodeFlag();
    }
    // The piece on a cell, given a kind.
    Tile& Make(int row, int col, TileType type, int colour) {
        // The cell must have been drawn with a piece, since the pointer is used unchecked. The
        // piece is changed in place, so the reference returned stays the way to reach it after it
        // has left its cell.
        Tile& tile = *At(row, col).GetTile();
        tile.SetTile(type, colour);
        return tile;
    }
    // Only the request to hit the neighbours varies between tests; the other arguments are fixed.
    static void Hit(Tile& tile, bool causeNearby = false) { tile.StartExplode(false, glm::vec3(0), true, causeNearby); }
};

TEST_F(TileExplodeTest, APlainPieceHitTwiceInARoundExplodesOnceAndScoresOnlyOutsideAFormation) {
    for (const bool inFormation : {false, true}) {
        Fresh({"BOP"});
        At(0, 0).IsSelectedInFomation(inFormation);
        Tile& piece = *At(0, 0).GetTile();
        // The position is taken before the hit. The burst should appear at its x and y, but at a
        // depth of its own, -0.2.
        const glm::vec3 at = piece.Object().Position();
        const int score = Score();
        board().m_MoveScore = 0;
        Hit(piece);
        Hit(piece);
        EXPECT_EQ(board().m_MoveScore, 1) << inFormation;
        EXPECT_EQ(At(0, 0).GetTile(), nullptr) << "off its cell at once";
        EXPECT_EQ(piece.CellOwner(), nullptr);
        EXPECT_TRUE(piece.IsExploding());
        Steps(1);
        EXPECT_EQ(Score() - score, inFormation ? 0 : ScoreConfig::COLOR_TILE) << inFormation;
        EXPECT_EQ(m_Bursts.shown, 1) << "one burst";
        EXPECT_EQ(m_Bursts.last, glm::vec3(at.x, at.y, -0.2f));
        const int frames = StepsUntil([&] { return !piece.Object().ActiveSelf(); });
        EXPECT_EQ(frames, 30) << "its explosion animation, half a second after the frame of the hit";
        // This counter is not cleared between the two passes, so it reads 1 after the first and 2
        // after the second.
        EXPECT_EQ(Orders().asked, inFormation ? 2 : 1) << "every leaving piece is offered to the goals";
        // One frame was stepped after the hit and 30 more for the animation, so these 30 bring the
        // burst to about 60 frames, one second.
        EXPECT_EQ(StepsUntil([&] { return m_Bursts.shown == 0; }), 30) << "the burst is taken back after a second";
        EXPECT_EQ(Score() - score, inFormation ? 0 : ScoreConfig::COLOR_TILE) << "scored once";
    }
}

// Either condition is enough to take a layer off the neighbouring ice, ICE_CUBE2 to ICE_CUBE1;
// with neither, the ice is untouched.
TEST_F(TileExplodeTest, AnObstacleNextToTheHitPieceIsHitWhenAskedOrWhenThePieceIsInAFormation) {
    struct Case {
        const char* what;
        bool causeNearby;
        bool inFormation;
        TileType after;
    };
    const std::vector<Case> cases{
        {"not asked, outside formations", false, false, ICE_CUBE2},
        {"asked", true, false, ICE_CUBE1},
        {"in a formation", false, true, ICE_CUBE1},
    };
    for (const Case& k : cases) {
        Fresh({"BOP"});
        Make(0, 1, ICE_CUBE2, 0);
        At(0, 0).IsSelectedInFomation(k.inFormation);
        Tile& piece = *At(0, 0).GetTile();
        Hit(piece, k.causeNearby);
        EXPECT_EQ(KindAt(0, 1), k.after) << k.what;
        EXPECT_TRUE(piece.ExplodeNearByThisRound() == (k.after == ICE_CUBE1)) << k.what;
        // A second hit of the round, asked this time, hits nobody: the piece has left its cell.
        Hit(piece, true);
        Steps(5);
        EXPECT_EQ(KindAt(0, 1), k.after) << k.what;
    }
}

TEST_F(TileExplodeTest, ObstaclesTakeTheirHitsOneARoundAndLeaveAtTheLast) {
    struct Case {
        const char* what;
        TileType kind;
        int colour;
        // NONE may stand only as the last entry: the loop hits the same piece each time, and one
        // that has left its cell has nothing more to show.
        std::vector<TileType> afterEachHit; // NONE: gone from its cell
        int iceEffects;
    };
    const std::vector<Case> cases{
        {"ice of three layers", ICE_CUBE3, 0, {ICE_CUBE2, ICE_CUBE1, NONE}, 3},
        {"a cream cake", CREAMCAKE_1, 0, {CREAMCAKE_2, CREAMCAKE_3, NONE}, 0},
        {"a gift box of two hit points", GIFT_BOX, 2, {GIFT_BOX, NONE}, 0},
        {"a spider stays", SPIDER, 0, {SPIDER, SPIDER}, 0},
        {"a jelly fountain stays", JELLY_SPLASH, 0, {JELLY_SPLASH, JELLY_SPLASH}, 0},
        {"jam", JAM, 0, {NONE}, 0},
    };
    for (const Case& k : cases) {
        Fresh({"BOP"});
        // Both flags stay set once raised, so they are lowered for each case; otherwise the
        // spider's would still be up when jam is checked.
        board().SpiderHit(false);
        board().IsJamExploded(false);
        Tile& piece = Make(0, 1, k.kind, k.colour);
        const int iceBefore = m_IceBreaks.appeared;
        for (std::size_t hit = 0; hit < k.afterEachHit.size(); ++hit) {
            // Without a new round the second hit would be ignored, and ice of three layers would
            // stop at ICE_CUBE2.
            board().ResetExplodeFlag();
            Hit(piece);
            EXPECT_EQ(KindAt(0, 1), k.afterEachHit[hit]) << k.what << ", hit " << hit + 1;
            if (k.kind == GIFT_BOX && hit == 0) {
                // A gift box keeps its hit points in its colour: 2 becomes 1 at the first hit, and
                // the second hit removes the box.
                EXPECT_EQ(piece.Color(), 1) << "one hit point left";
                EXPECT_TRUE(piece.IsStunning());
            }
            Steps(5); // the hit plays out before the next round
            if (k.afterEachHit[hit] != NONE) EXPECT_FALSE(piece.IsExploding()) << k.what;
        }
        EXPECT_EQ(m_IceBreaks.appeared - iceBefore, k.iceEffects) << k.what;
        EXPECT_EQ(board().SpiderHit(), k.kind == SPIDER) << k.what;
        EXPECT_EQ(board().IsJamExploded(), k.kind == JAM) << k.what;
    }
}

// Resetting the flags opens a new round but does not end the hit still playing. The second hit
// uses up the new round without taking a layer, so the ice ends at ICE_CUBE2 and not ICE_CUBE1.
TEST_F(TileExplodeTest, AHitWhileTheLastOneStillPlaysIsLost) {
    Fresh({"BOP"});
    Tile& ice = Make(0, 1, ICE_CUBE3, 0);
    Hit(ice);
    board().ResetExplodeFlag(); // a new round in the same frame
    Hit(ice);
    EXPECT_TRUE(ice.ExplodedThisRound());
    Steps(5);
    EXPECT_EQ(KindAt(0, 1), ICE_CUBE2);
}

TEST_F(TileExplodeTest, AStripedPieceScoresAndAGoalThatWantsItsColourTakesItAsAPlainPiece) {
    for (const bool wanted : {false, true}) {
        Fresh({"__P"}); // nothing else in its row for its sweep
        Orders().wanted = wanted ? std::set<int>{2} : std::set<int>{};
        // The goals' record carries over from the pass before, and the size check below needs it
        // empty.
        Orders().earned.clear();
        Tile& piece = Make(0, 2, HORIZONAL, 2);
        const int score = Score();
        Hit(piece);
        EXPECT_EQ(KindAt(0, 2), NONE);
        Steps(1);
        EXPECT_EQ(Score() - score, ScoreConfig::STRIPPED_TILE) << wanted;
        if (!wanted) {
            // With no goal wanting it, the piece goes the way of a plain one: 30 frames after the
            // first.
            EXPECT_EQ(StepsUntil([&] { return !piece.Object().ActiveSelf(); }), 30);
            continue;
        }
        EXPECT_EQ(piece.Type(), COLOR) << "it flies as the plain piece of its colour";
        // The count of flying pieces is up while this one travels and returns to 0 once it has
        // arrived.
        EXPECT_EQ(board().FishFlying(), 1);
        EXPECT_GT(StepsUntil([&] { return !piece.Object().ActiveSelf(); }), 55) << "a flight of a second";
        ASSERT_EQ(Orders().earned.size(), 1u);
        EXPECT_EQ(Orders().earned[0].type, COLOR);
        EXPECT_EQ(Orders().earned[0].color, 2);
        // The order's score comes on top when the flight ends; one frame after the hit only the
        // striped piece's own score was there.
        EXPECT_EQ(Score() - score, ScoreConfig::STRIPPED_TILE + ScoreConfig::ORDER);
        EXPECT_EQ(board().FishFlying(), 0);
    }
}

TEST_F(TileExplodeTest, AWrappedPieceBlastsOnceLookingPlainThenLeavesAtItsSecondBlast) {
    // The pictures are looked up by colour, and 3 is green. They are set before the piece is made,
    // so that it can pick up the wrapped one.
    m_TileLook.m_NormalSprites[3] = "plain green";
    m_TileLook.m_WrappedSprites[3] = "wrapped green";
    Fresh({"__G"}); // nothing round it for its blasts
    Orders().wanted = {3};
    Tile& wrapped = Make(0, 2, WRAPPED, 3);
    EXPECT_EQ(wrapped.Picture(), "wrapped green");
    const int score = Score();
    Hit(wrapped);
    // The first blast changes the picture and raises the two waiting flags, but leaves cell and
    // kind alone. The plain look therefore does not mean a plain piece: the type still says
    // WRAPPED.
    EXPECT_EQ(At(0, 2).GetTile(), &wrapped) << "it stays on its cell";
    EXPECT_EQ(wrapped.Type(), WRAPPED);
    EXPECT_EQ(wrapped.Picture(), "plain green");
    EXPECT_TRUE(wrapped.IsToBeExplode());
    EXPECT_TRUE(wrapped.IsWaitingExplosionTwice());
    // A full second passes, twice as long as a plain piece takes to vanish, to show that the
    // wrapped piece waits for another hit and does not leave by itself.
    Steps(60);
    EXPECT_EQ(Score() - score, ScoreConfig::WRAPPED_TILE);
    EXPECT_EQ(Orders().asked, 0) << "a wrapped piece between its blasts is no goal's";
    EXPECT_TRUE(wrapped.Object().ActiveSelf());
    EXPECT_FALSE(wrapped.IsExploding());

    board().ResetExplodeFlag();
    Hit(wrapped);
    EXPECT_EQ(KindAt(0, 2), NONE) << "it leaves at its second blast";
    EXPECT_FALSE(wrapped.IsToBeExplode());
    EXPECT_FALSE(wrapped.IsWaitingExplosionTwice());
    Steps(1);
    // The base score dates from before the first blast, so both blasts count. The order's score is
    // not in yet, as the flight has only begun.
    EXPECT_EQ(Score() - score, 2 * ScoreConfig::WRAPPED_TILE);
    ASSERT_EQ(Orders().reserved.size(), 1u) << "now a goal may take it";
    EXPECT_EQ(Orders().reserved[0].type, WRAPPED);
    EXPECT_GT(StepsUntil([&] { return !wrapped.Object().ActiveSelf(); }), 55);
    EXPECT_EQ(Orders().earned.size(), 1u);
}

TEST_F(TileExplodeTest, AFairyNeverExplodes) {
    Fresh({"BOP"});
    Tile& fairy = Make(0, 1, FAIRY, 0);
    Hit(fairy);
    Steps(40);
    EXPECT_EQ(At(0, 1).GetTile(), &fairy);
    // The hit is turned away before it marks the round, unlike a hit on ice that is still playing,
    // which does mark it.
    EXPECT_FALSE(fairy.ExplodedThisRound());
}

TEST_F(TileExplodeTest, InAPlayTestNoBurstShowsAndTheExplosionTakesAFrame) {
    Boot(true);
    Fresh({"BOP"});
    Tile& piece = *At(0, 0).GetTile();
    Hit(piece);
    // Outside a play test the same wait is 31 frames.
    EXPECT_EQ(StepsUntil([&] { return !piece.Object().ActiveSelf(); }), 2) << "the frame of the hit and one more";
    // This counts bursts that ever appeared, so one that came and went between two checks would be
    // noticed as well.
    EXPECT_EQ(m_Bursts.appeared, 0);
}

TEST_F(TileExplodeTest, WithoutTheEffectsPoolsPiecesStillExplodeAndNothingIsAskedOfAMissingPool) {
    // The second argument leaves out the effects pools. The log is captured from before the board
    // is drawn, so that a complaint from any later step is caught.
    Boot(false, false);
    const testing::LogCapture log;
    Fresh({"BOP"});
    Tile& piece = *At(0, 0).GetTile();
    Make(0, 1, ICE_CUBE2, 0);
    Hit(piece, true);
    EXPECT_EQ(KindAt(0, 1), ICE_CUBE1);
    // The frame of the hit plus 30 of animation, the same as with the pools present: the timing
    // does not depend on the burst.
    EXPECT_EQ(StepsUntil([&] { return !piece.Object().ActiveSelf(); }), 31);
    EXPECT_TRUE(log.Problems().empty()) << log.All();
}

} // namespace
} // namespace wc
