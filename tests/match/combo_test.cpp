// Special pieces set off and swapped together, on a full 9 by 9 board of plain pieces with no line on it: the
// cells each combo clears and the score it adds, the sweep's timing outwards from its piece, and the push wave.
#include "board/force.h"
#include "core/score_config.h"
#include "engine/world.h"
#include "tests/board/goal_board_fixture.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace wc {
namespace {

using enum TileType;
// B is the centre of the board, so a sweep from it has four cells on each side, and a 5 by 5
// square around it, rows and columns 2 to 6, lies wholly on the board.
constexpr BoardPosition A{4, 3}, B{4, 4}; // the swap's cells: the move began on A, the moved piece went to B
constexpr int SIZE = 9;

// Runs the combos directly on the board's routine, without a player's move. No refill follows, so
// the emptied cells stay empty and can be counted afterwards.
class ComboTest : public testing::GoalBoardFixture {
protected:
    // Changes the piece already on the cell, so the board must be drawn first and the cell must
    // not be empty.
    Tile& Set(BoardPosition p, TileType kind, int colour) {
        Tile& tile = *At(p.row(), p.col()).GetTile();
        tile.SetTile(kind, colour);
        return tile;
    }
    // Runs the combo to its end and lets the pieces' own explosions play out.
    void Combo() {
        const engine::RoutineHandle combo =
            world.StartRoutine(board().Object(), board().ComboMove(At(A.row(), A.col()), At(B.row(), B.col())));
        // StepsUntil answers -1 when the frames run out, which fails here. The assertion leaves
        // only this helper, and the calling test goes on to its own checks.
        ASSERT_GT(StepsUntil([&] { return !combo.IsRunning(); }, 1200), 0);
        Steps(60);
    }
    std::set<std::pair<int, int>> Empty() {
        std::set<std::pair<int, int>> empty;
        for (int r = 0; r < SIZE; ++r)
            for (int c = 0; c < SIZE; ++c)
                if (!At(r, c).GetTile()) empty.insert({r, c});
        return empty;
    }
    // Special pieces carry a number in Color() too, so IsColor() has to be asked first. Empty
    // cells are skipped.
    int CountPlain(int colour) {
        int n = 0;
        for (int r = 0; r < SIZE; ++r)
            for (int c = 0; c < SIZE; ++c)
                if (const Tile* t = At(r, c).GetTile(); t && t->IsColor() && t->Color() == colour) ++n;
        return n;
    }
};

constexpr int PLAIN = ScoreConfig::COLOR_TILE;
constexpr int YELLOW = 5; // a colour the full board does not use

TEST_F(ComboTest, EachPairClearsItsCellsAndAddsItsScore) {
    struct Case {
        const char* what;
        TileType a;
        int colourA;
        TileType b;
        int colourB;
        int cleared;
        int score;
        std::vector<BoardPosition> bombs; // colour bombs placed elsewhere first
    };
    // The cleared counts are cells hit, each taken once. A row and a column are 9 + 9 - 1 = 17;
    // three of each are 27 + 27 - 9 = 45. The 5 by 5 square has 25 cells, less b and the bomb at
    // (2, 2), so 23. The two wrapped pieces side by side cover rows 3 to 5 and columns 2 to 5, 12
    // cells, less the two that stay, so 10.
    const std::vector<Case> cases{
        {"striped + striped: b's row and column", HORIZONAL, 1, VERTICAL, 2, 17, 17 * PLAIN, {}},
        {"striped + striped the same way", HORIZONAL, 1, HORIZONAL, 2, 17, 17 * PLAIN, {}},
        {"striped + wrapped: three rows and three columns", VERTICAL, 1, WRAPPED, 2, 45, 45 * PLAIN, {}},
        {"wrapped + wrapped: the 5 by 5 square, b stays for its second blast, bombs spared",
         WRAPPED,
         1,
         WRAPPED,
         2,
         23,
         23 * PLAIN + ScoreConfig::WRAPPED_TILE,
         {{2, 2}}},
        {"wrapped + bomb: the two wrapped pieces of the colour blast and stay",
         WRAPPED,
         YELLOW,
         BOMB,
         0,
         10,
         ScoreConfig::BOMB_TILE + 2 * ScoreConfig::WRAPPED_TILE + 10 * PLAIN,
         {}},
        {"bomb + bomb: every piece", BOMB, 0, BOMB, 0, 81, 2 * ScoreConfig::BOMB_TILE + 81 * PLAIN, {}},
        {"bomb + chocolate ball: no combo, no bomb score", BOMB, 0, CHOCOLATE_BALL, 0, 0, 0, {}},
    };
    for (const Case& k : cases) {
        // Each case needs a full board again, since the one before left holes in it.
        DrawFullBoard();
        for (const BoardPosition p : k.bombs)
            Set(p, BOMB, 0);
        Set(A, k.a, k.colourA);
        Set(B, k.b, k.colourB);
        // The score runs on from case to case, so only the difference is compared.
        const int score = Score();
        Combo();
        EXPECT_EQ(int(Empty().size()), k.cleared) << k.what;
        EXPECT_EQ(Score() - score, k.score) << k.what;
        for (const BoardPosition p : k.bombs)
            EXPECT_EQ(KindAt(p.row(), p.col()), BOMB) << k.what;
    }
}

TEST_F(ComboTest, APlainPieceAndABombStrikeEveryPieceOfThePlainColour) {
    DrawFullBoard();
    Set(B, BOMB, 0);
    // Read before the combo, which takes this piece off the board. The count includes the piece on
    // A but not the bomb, hence the extra one below.
    const int colour = At(A.row(), A.col()).GetTile()->Color();
    const int pieces = CountPlain(colour);
    const int score = Score();
    Combo();
    EXPECT_EQ(int(Empty().size()), pieces + 1) << "the bomb's cell too";
    EXPECT_EQ(Score() - score, ScoreConfig::BOMB_TILE + (pieces + 1) * PLAIN);
    EXPECT_EQ(CountPlain(colour), 0);
}

TEST_F(ComboTest, AStripedPieceAndABombMakeStripedPiecesThatSweepTheirLines) {
    DrawFullBoard();
    // No other piece has this colour, so the bomb finds only the swap's own two cells to turn
    // striped.
    Set(A, HORIZONAL, YELLOW);
    Set(B, BOMB, 0);
    const engine::RoutineHandle combo =
        world.StartRoutine(board().Object(), board().ComboMove(At(A.row(), A.col()), At(B.row(), B.col())));
    // Both turn striped 0.3 s after their lightning, the second 0.1 s after the first.
    Steps(int(0.45f * 60));
    // The kinds have to be read now, after both pieces have turned and before their sweeps remove
    // them. Either direction may come up, so the expected cells are worked out from what is found.
    const TileType kindA = KindAt(A.row(), A.col()), kindB = KindAt(B.row(), B.col());
    ASSERT_TRUE(kindA == VERTICAL || kindA == HORIZONAL);
    ASSERT_TRUE(kindB == VERTICAL || kindB == HORIZONAL);
    // A set, so a shared cell counts once: 9 cells if both sweep row 4, 17 if one goes each way,
    // 18 if both sweep their columns.
    std::set<std::pair<int, int>> lines;
    for (const auto& [p, kind] : {std::pair{A, kindA}, std::pair{B, kindB}})
        for (int k = 0; k < SIZE; ++k)
            lines.insert(kind == HORIZONAL ? std::pair{p.row(), k} : std::pair{k, p.col()});
    // Taken after the pieces have turned, so the bomb's own points are left out and only the
    // sweeps' are compared. With 17 cells that is two striped pieces and 15 plain ones.
    const int score = Score();
    ASSERT_GT(StepsUntil([&] { return !combo.IsRunning(); }, 1200), 0);
    Steps(60);
    EXPECT_EQ(Empty(), lines);
    EXPECT_EQ(Score() - score, 2 * ScoreConfig::STRIPPED_TILE + (int(lines.size()) - 2) * PLAIN);
}

TEST_F(ComboTest, ASweepHitsOutwardsAStepEveryTwentiethOfASecondAfterItsPushWave) {
    DrawFullBoard();
    Tile& striped = Set(B, HORIZONAL, 2);
    board().ResetExplodeFlag();
    striped.StartExplode(false, glm::vec3(0), true, false);
    ASSERT_EQ(board().ForceList().size(), 1u) << "no wave ran: the blast adds one";
    std::vector<int> clearedAt(SIZE, -1);
    // Notes the first frame in which each column of the row is found empty; -1 would mean it was
    // never cleared.
    for (int frame = 1; frame <= 120; ++frame) {
        Steps(1);
        for (int c = 0; c < SIZE; ++c)
            if (clearedAt[std::size_t(c)] < 0 && !At(B.row(), c).GetTile()) clearedAt[std::size_t(c)] = frame;
    }
    EXPECT_EQ(clearedAt[4], 1) << "its own cell at once";
    const int first = clearedAt[3];
    EXPECT_EQ(first, 6) << "after the wave's tenth of a second";
    // At 60 frames a second a twentieth is 3 frames, so steps 1 to 4 fall on frames 6, 9, 12 and
    // 15, the same on both sides.
    for (int step = 1; step <= 4; ++step) {
        EXPECT_EQ(clearedAt[std::size_t(4 - step)], clearedAt[std::size_t(4 + step)]) << step;
        EXPECT_EQ(clearedAt[std::size_t(4 - step)], first + 3 * (step - 1)) << step;
    }
    EXPECT_TRUE(board().ForceList().empty()) << "the wave is over in a fifth of a second";
}

TEST_F(ComboTest, AWrappedBlastWaitsForItsOwnPushWaveButNotWhileAnotherRuns) {
    struct Case {
        const char* what;
        bool waveRunning;
        int frames; // until its neighbours are gone
    };
    const Case cases[] = {{"no wave runs: it sends one and waits four tenths of a second", false, 24},
                          {"a wave runs: neither a second one nor a wait", true, 1}};
    for (const Case& c : cases) {
        DrawFullBoard();
        // The wave starts in a far corner: it is enough that one is running anywhere on the board.
        if (c.waveRunning) board().AddForce(0, 0, At(0, 0).Object().Position(), 10, 3);
        Tile& wrapped = Set(B, WRAPPED, 2);
        board().ResetExplodeFlag();
        wrapped.StartExplode(false, glm::vec3(0), true, false);
        // One wave in both cases, but for different reasons: the blast's own, or the one already
        // there.
        EXPECT_EQ(board().ForceList().size(), 1u) << c.what;
        EXPECT_EQ(StepsUntil([&] { return !At(B.row() - 1, B.col() - 1).GetTile(); }), c.frames) << c.what;
        // Lets the blast and its wave finish, so the next case begins with no wave running.
        Steps(60);
    }
}

TEST_F(ComboTest, ABombInASweepStrikesTheCommonestColourAndTheBlastsEndOnlyWithItsStrike) {
    DrawFullBoard();
    Tile& striped = Set(B, HORIZONAL, 2);
    // Three cells to the right of the striped piece, in the row it sweeps.
    Tile& bomb = Set({B.row(), 7}, BOMB, 0);
    board().ResetExplodeFlag();
    striped.StartExplode(false, glm::vec3(0), true, false);
    ASSERT_GT(StepsUntil([&] { return board().ExplosionWaiter().IsCompleted(); }, 600), 0);
    ASSERT_TRUE(bomb.IsColor()) << "the bomb became a plain piece of the colour it struck";
    EXPECT_EQ(CountPlain(bomb.Color()), 0) << "no piece of the struck colour is left when the blasts are done";
    // The full board uses colours 0 to 4, so this is another of them. Pieces of it must remain, or
    // the zero above could come from a board cleared altogether.
    EXPECT_GT(CountPlain((bomb.Color() + 1) % 5), 0);
}

TEST_F(ComboTest, APushWavePullsWaitsAndPushesInWholeFrames) {
    // Not added to the board, so nothing but this test moves it on.
    Force wave(4, 4, glm::vec3(0), 10, 3);
    DrawFullBoard();
    Tile& near = *At(0, 0).GetTile();
    const glm::vec3 start{1, 0, 0};
    near.Object().SetPosition(start);
    constexpr float DT = 1.f / 60;
    wave.ApplyForceToTile(near, DT);
    EXPECT_LT(near.Object().Position().x, start.x) << "pulled in";
    // A tenth of a second of pull, a hundredth of waiting, a tenth of push, each in whole frames.
    const auto framesOf = [&](Force::ForceState phase) {
        // The limit of 60 frames ends the loop even if the phase never changes.
        int frames = 0;
        while (wave.state == phase && frames < 60) {
            wave.Update(DT);
            ++frames;
        }
        return frames;
    };
    const int pull = framesOf(Force::ForceState::PULL);
    // A tenth of a second is 6 frames, but the sum of rounded steps may fall just short and need a
    // seventh.
    EXPECT_TRUE(pull == 6 || pull == 7) << pull;
    EXPECT_EQ(wave.state, Force::ForceState::WAIT);
    EXPECT_EQ(framesOf(Force::ForceState::WAIT), 1);
    ASSERT_EQ(wave.state, Force::ForceState::PUSH);
    // Put back at distance 1 from the wave's centre, since the pull has moved it. One frame of
    // push then adds 10 / 60 * 1.5 = 0.25, taking x from 1 to 1.25.
    near.Object().SetPosition(start);
    wave.ApplyForceToTile(near, DT);
    EXPECT_NEAR(near.Object().Position().x, start.x + 10 * DT * 1.5f, 1e-5f) << "pushed out, 1.5 / d";
    const int push = framesOf(Force::ForceState::PUSH);
    EXPECT_TRUE(push == 6 || push == 7) << push;
    EXPECT_TRUE(wave.IsCompleted());
}

} // namespace
} // namespace wc
