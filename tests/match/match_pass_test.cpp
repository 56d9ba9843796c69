// The match pass on real boards: formations cleared in waves a tenth of a second apart, the special each leaves on
// its create cell, the score, the obstacles next to exploding pieces, wrapped pieces' second blasts, the test for a
// move left, and the join on "main" that must not end early or leave cells behind.
#include "core/routine_waiter.h"
#include "core/score_config.h"
#include "engine/world.h"
#include "match/formation.h"
#include "tests/board/goal_board_fixture.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace wc {
namespace {

using enum TileType;
constexpr int FRAMES_A_WAVE = 6; // a tenth of a second at 60 frames a second

class MatchPassTest : public testing::GoalBoardFixture {
protected:
    // Starts a pass as the board's routine. With both cells given it is the pass after a swap;
    // with none it is a cascade, and the pass gets null cells. The routine runs up to its first
    // wait inside this call, so tests can look at the first cleared cells before stepping a frame.
    engine::RoutineHandle Pass(std::optional<BoardPosition> a = {}, std::optional<BoardPosition> b = {}) {
        Cell* cellA = a ? &At(a->row(), a->col()) : nullptr;
        Cell* cellB = b ? &At(b->row(), b->col()) : nullptr;
        return world.StartRoutine(board().Object(), board().CheckMatchAndFill(cellA, cellB));
    }
    // Frames until the pass ends (0 when it has), or -1.
    int FramesToEnd(const engine::RoutineHandle& pass, int limit = 240) {
        // A pass with nothing to clear, or one whose last wave fell in a frame already stepped,
        // has ended by now, so this is asked before stepping on.
        if (!pass.IsRunning()) return 0;
        return StepsUntil([&] { return !pass.IsRunning(); }, limit);
    }
    // A piece from the pool on an empty cell.
    Tile& Put(int row, int col, TileType type, int colour) {
        Tile& tile = *SimplePool::Spawn("Tile", glm::vec3(0), 0)->GetComponent<Tile>();
        tile.SetOwner(At(row, col), true, true);
        tile.SetTile(type, colour);
        return tile;
    }
    // The board as letters: the colour of a plain piece, 'S' striped, 'W' wrapped, 'X' bomb, '_' empty, '?' other.
    std::vector<std::string> Letters() {
        std::vector<std::string> rows;
        for (int r = 0; r < board().Height(); ++r) {
            std::string row;
            for (int c = 0; c < board().Width(); ++c) {
                // An empty cell has a null piece, so that is tested before the piece is asked
                // about its kind. Colours index the letter string: colour 0 gives 'B' and colour 4
                // gives 'R'. Striped, wrapped and bomb pieces lose their colour here, so tests
                // that care about it read the piece itself.
                const Tile* tile = At(r, c).GetTile();
                if (!tile)
                    row += '_';
                else if (tile->IsColor())
                    row += "BOPGRY"[tile->Color()];
                else if (tile->IsStripped())
                    row += 'S';
                else if (tile->IsWrapped())
                    row += 'W';
                else if (tile->IsBomb())
                    row += 'X';
                else if (tile->Type() == CHOCOLATE_BALL)
                    row += 'c';
                else
                    row += '?';
            }
            rows.push_back(row);
        }
        return rows;
    }
};

// Follows a pass frame by frame. The create cell is emptied when the pass starts, the special
// appears on it exactly six frames later, and the pass lasts one wave for each step to the
// farthest cell. No refill happens in the pass, so the cleared cells stay visible as '_'.
TEST_F(MatchPassTest, EachFormationIsClearedInWavesAndLeavesItsSpecialATenthOfASecondLater) {
    struct Case {
        const char* what;
        std::vector<std::string> board;
        std::optional<BoardPosition> a, b;
        std::vector<std::string> after; // once the pass has ended
        BoardPosition create;
        TileType special;
        int score;
        int waves; // the farthest cell's distance from the create cell
    };
    // Two cases share this board and differ only in the swap. With the create cell at (0,3) the
    // far end (0,0) is 3 steps off, so the pass takes 18 frames; with (0,1) the far end (0,3) is 2
    // steps off, so it takes 12.
    const std::vector<std::string> fourInARow{"BBBBO", "GPRPG", "OGYGO", "GPRPG"};
    const std::vector<Case> cases{
        {"three around the piece moved into the middle",
         {"OBBBO", "GPRPG", "OGYGO"},
         BoardPosition(1, 2),
         BoardPosition(0, 2),
         {"O___O", "GPRPG", "OGYGO"},
         BoardPosition(0, 2),
         NONE,
         60,
         1},
        {"four made by a swap along the row",
         fourInARow,
         BoardPosition(0, 4),
         BoardPosition(0, 3),
         {"___SO", "GPRPG", "OGYGO", "GPRPG"},
         BoardPosition(0, 3),
         HORIZONAL,
         150,
         3},
        {"four made by a swap along a column",
         fourInARow,
         BoardPosition(1, 1),
         BoardPosition(0, 1),
         {"_S__O", "GPRPG", "OGYGO", "GPRPG"},
         BoardPosition(0, 1),
         VERTICAL,
         150,
         2},
        {"four down a column in a cascade",
         {"BGOGO", "BPRPR", "BGOGO", "BPRPR", "OYGYG"},
         std::nullopt,
         std::nullopt,
         {"_GOGO", "SPRPR", "_GOGO", "_PRPR", "OYGYG"},
         BoardPosition(1, 0),
         HORIZONAL,
         150,
         2},
        {"an L in a cascade",
         {"BBBGO", "BPRPR", "BGOGO", "OPRPR"},
         std::nullopt,
         std::nullopt,
         {"W__GO", "_PRPR", "_GOGO", "OPRPR"},
         BoardPosition(0, 0),
         WRAPPED,
         250,
         2},
        {"five made by a swap",
         {"BBBBB", "GPRPG", "OGYGO"},
         BoardPosition(1, 2),
         BoardPosition(0, 2),
         {"__X__", "GPRPG", "OGYGO"},
         BoardPosition(0, 2),
         BOMB,
         250,
         2},
        {"chocolate balls make no special",
         {"cccG", "OPRP", "GRPO"},
         std::nullopt,
         std::nullopt,
         {"___G", "OPRP", "GRPO"},
         BoardPosition(0, 1),
         NONE,
         60,
         1},
    };
    for (const Case& k : cases) {
        Draw(k.board);
        // The score is not reset between cases, so each one measures the gain from its own start.
        const int score = Score();
        const engine::RoutineHandle pass = Pass(k.a, k.b);
        EXPECT_TRUE(board().m_Match) << k.what;
        EXPECT_EQ(KindAt(k.create.row(), k.create.col()), NONE) << k.what << ": the create cell goes at once";
        // For frames 1 to 5 the create cell must stay empty, and on frame 6 it must hold the
        // special. When no special is due it must stay empty throughout.
        for (int frame = 1; frame <= FRAMES_A_WAVE; ++frame) {
            Steps(1);
            const bool placed = KindAt(k.create.row(), k.create.col()) != NONE;
            EXPECT_EQ(placed, k.special != NONE && frame == FRAMES_A_WAVE) << k.what << ", frame " << frame;
        }
        if (k.special != NONE) {
            // The special takes the formation's colour, 0 for 'B', except the bomb, which has no
            // colour and reports -1.
            const Tile& special = *At(k.create.row(), k.create.col()).GetTile();
            EXPECT_EQ(special.Type(), k.special) << k.what;
            EXPECT_EQ(special.Color(), k.special == BOMB ? -1 : 0) << k.what;
            EXPECT_TRUE(special.ExplodedThisRound()) << k.what << ": the rest of the round passes over it";
        }
        // Six frames were already stepped in the loop above, so they are added back. For a run of
        // three the pass has ended by then, which gives 0 + 6 = 1 wave.
        EXPECT_EQ(FramesToEnd(pass) + FRAMES_A_WAVE, k.waves * FRAMES_A_WAVE) << k.what;
        EXPECT_EQ(Letters(), k.after) << k.what;
        Steps(40); // the pieces' explosions play out
        EXPECT_EQ(Score() - score, k.score) << k.what << ": the formation's score, none for its plain pieces";
    }
}

TEST_F(MatchPassTest, TheMovedPieceGoesFirstAndTheEndsATenthOfASecondLater) {
    Draw({"OBBBO", "GPRPG", "OGYGO"});
    const engine::RoutineHandle pass = Pass(BoardPosition(1, 2), BoardPosition(0, 2));
    EXPECT_EQ(Letters()[0], "OB_BO");
    // Five more frames change nothing; the sixth takes both neighbours of the middle piece
    // together, since each is one step from it.
    Steps(FRAMES_A_WAVE - 1);
    EXPECT_EQ(Letters()[0], "OB_BO");
    Steps(1);
    EXPECT_EQ(Letters()[0], "O___O");
    EXPECT_FALSE(pass.IsRunning()) << "ends in the frame of its last wave";
}

TEST_F(MatchPassTest, TwoFormationsOfOneSwapGoInOnePass) {
    Draw({"BBBBO", "GPRPG", "OGYGO", "RRRPG"});
    const int score = Score();
    // Both swap cells are in the top row, so the three 'R' in the bottom row are found without
    // help from the swap. They leave no special, and both scores are added: 150 for four cells and
    // 60 for three.
    const engine::RoutineHandle pass = Pass(BoardPosition(0, 4), BoardPosition(0, 3));
    EXPECT_GT(FramesToEnd(pass), 0);
    EXPECT_EQ(Letters(), (std::vector<std::string>{"___SO", "GPRPG", "OGYGO", "___PG"}));
    Steps(40);
    EXPECT_EQ(Score() - score, 150 + 60);
}

TEST_F(MatchPassTest, ABoardWithNothingToMatchEndsThePassAtOnce) {
    Draw({"BOBO", "PGPG", "BOBO"});
    const engine::RoutineHandle pass = Pass();
    EXPECT_FALSE(board().m_Match);
    // The pass returns before its first wait, so it is already over when StartRoutine comes back
    // and no frame is needed.
    EXPECT_FALSE(pass.IsRunning());
}

TEST_F(MatchPassTest, ObstaclesNextToTheFormationTakeOneHitEach) {
    Draw({"BBBjO", "BPRPR", "BGOGO", "OPRPR"});
    // The formation is the L of row 0, columns 0 to 2, and column 0, rows 0 to 2. This cube
    // touches both (0,1) and (1,0), yet it must go from ICE_CUBE3 to ICE_CUBE2 and no further: an
    // obstacle is hit once for a formation, not once for each neighbour.
    At(1, 1).GetTile()->SetTile(ICE_CUBE3, 0);   // beside two of the formation's pieces
    At(1, 2).GetTile()->SetTile(CREAMCAKE_1, 0); // below one
    At(3, 0).GetTile()->SetTile(ICE_CUBE2, 0);   // below the formation's last cell
    At(2, 3).GetTile()->SetTile(ICE_CUBE2, 0);   // far from it
    // Cleared beforehand, so that finding it set at the end can only be the work of this pass.
    board().IsJamExploded(false);
    const engine::RoutineHandle pass = Pass();
    EXPECT_GT(FramesToEnd(pass), 0);
    Steps(5);
    EXPECT_EQ(KindAt(1, 1), ICE_CUBE2);
    EXPECT_EQ(KindAt(1, 2), CREAMCAKE_2);
    EXPECT_EQ(KindAt(3, 0), ICE_CUBE1);
    EXPECT_EQ(KindAt(2, 3), ICE_CUBE2);
    EXPECT_EQ(KindAt(0, 3), NONE) << "the jam beside the row is gone";
    EXPECT_TRUE(board().IsJamExploded());
}

// A wrapped piece blasts twice. The first blast leaves it on its cell, marked as still to explode,
// and the next pass sets off the second one even when no formation is found.
TEST_F(MatchPassTest, AWrappedPieceBlastsAgainInTheNextPassMatchedOrNot) {
    Draw({"BBBGO", "OPRPR", "GROGO"});
    Tile& wrapped = *At(0, 0).GetTile();
    wrapped.SetTile(WRAPPED, 0);
    const int score = Score();
    EXPECT_GT(FramesToEnd(Pass()), 0);
    Steps(40);
    EXPECT_EQ(Letters()[0], "W__GO") << "it waits on its cell";
    EXPECT_EQ(Letters()[1], "__RPR") << "its blast takes its neighbours the line left";
    EXPECT_TRUE(wrapped.IsToBeExplode());
    // The blast round (0,0) reaches (0,1), (1,0) and (1,1). The first belongs to the line and is
    // paid for by the formation's 60, so two plain pieces are scored on top of the wrapped piece
    // itself.
    EXPECT_EQ(Score() - score, 60 + ScoreConfig::WRAPPED_TILE + 2 * ScoreConfig::COLOR_TILE);

    // The cells round the piece are empty by now, so the second blast adds just one more
    // WRAPPED_TILE to the score.
    const engine::RoutineHandle second = Pass(); // after a refill that matched nothing
    EXPECT_TRUE(board().m_Match) << "its second blast counts as a match";
    EXPECT_EQ(Letters()[0], "___GO");
    // The special's own explosion keeps the pass open for at least 24 frames, four tenths of a
    // second, though there is no wave of a formation to wait for.
    EXPECT_GE(FramesToEnd(second), 24) << "the pass waits for the blast, which waits for its push wave";
    Steps(40);
    EXPECT_EQ(Score() - score, 60 + 2 * ScoreConfig::WRAPPED_TILE + 2 * ScoreConfig::COLOR_TILE);
}

TEST_F(MatchPassTest, AWaitingWrappedPieceInAFormationIsSetOffOnceByItsFormation) {
    Draw({"BOPGO", "OPRPR", "GROGO"});
    Tile& wrapped = *At(0, 0).GetTile();
    wrapped.SetTile(WRAPPED, 0);
    board().ResetExplodeFlag();
    wrapped.StartExplode(false, glm::vec3(0), true, false); // its first blast, in an earlier round
    Steps(40);
    ASSERT_EQ(Letters()[0], "W_PGO") << "the blast took its neighbours";
    // The first blast emptied (0,1). A new piece there and a recoloured one at (0,2) line up with
    // the waiting wrapped piece, so it now has two reasons to go off: its pending second blast and
    // the formation.
    Put(0, 1, COLOR, 0);
    At(0, 2).GetTile()->SetTile(COLOR, 0);
    // Both baselines are read after the first blast, so its points and pieces are left out of the
    // differences below.
    const int score = Score();
    const int moveScore = board().m_MoveScore;
    EXPECT_GT(FramesToEnd(Pass()), 0);
    Steps(40);
    EXPECT_EQ(Letters()[0], "___GO");
    // The three pieces are the wrapped one and its two neighbours in the row. Had the pending
    // blast and the formation both set the wrapped piece off, the difference would be 4.
    EXPECT_EQ(board().m_MoveScore - moveScore, 3) << "three pieces set off, each once";
    EXPECT_EQ(Score() - score, 60 + ScoreConfig::WRAPPED_TILE);
}

TEST_F(MatchPassTest, AWrappedPieceWaitingOnTheCreateCellKeepsItAndNoSpecialIsMade) {
    Draw({"BBBBO", "GPRPG", "OGYGO"});
    // With no swap a row of 4 puts its stripe on the second cell, (0,1), which is where this piece
    // stays after its first blast. The cell is therefore still taken when the special would be
    // placed.
    At(0, 1).GetTile()->SetTile(WRAPPED, 0); // where a cascade's four-run puts its striped piece
    const int score = Score();
    EXPECT_GT(FramesToEnd(Pass()), 0);
    Steps(40);
    EXPECT_EQ(Letters()[0], "_W__O");
    EXPECT_EQ(Letters()[1], "___PG") << "its blast";
    EXPECT_TRUE(At(0, 1).GetTile()->IsToBeExplode());
    // The blast covers columns 0 to 2 of rows 0 and 1. In row 0 its neighbours belong to the
    // formation and are covered by the 150, so the three pieces of row 1 are what it adds.
    EXPECT_EQ(Score() - score, 150 + ScoreConfig::WRAPPED_TILE + 3 * ScoreConfig::COLOR_TILE);
}

TEST_F(MatchPassTest, AMoveIsLeftWhenASwapMakesALineOrTwoSpecialsMeet) {
    struct Case {
        const char* what;
        std::vector<std::string> board;
        std::vector<std::pair<BoardPosition, TileType>> kinds;
        bool good;
    };
    // Each colour on cells of one row parity and one column parity: no swap can line three up.
    const std::vector<std::string> stuck{"BOBO", "PGPG", "BOBO", "PGPG"};
    // In the second case swapping the last two pieces of "BBOB" gives "BBBO". The striped and
    // wrapped pair on a diagonal is no move because only neighbours in a row or column can be
    // swapped.
    const std::vector<Case> cases{
        {"no swap lines three up", stuck, {}, false},
        {"one swap at the end of the top row", {"BBOB", "PGPG", "BOBO", "PGPG"}, {}, true},
        {"a bomb beside a plain piece", {"BOBO", "PGPG", "BxBO", "PGPG"}, {}, true},
        {"two striped pieces side by side", stuck, {{{1, 1}, VERTICAL}, {{1, 2}, HORIZONAL}}, true},
        {"a striped and a wrapped piece on a diagonal", stuck, {{{1, 1}, VERTICAL}, {{2, 2}, WRAPPED}}, false},
        {"pieces that cannot move", {"jjj", "jjj"}, {}, false},
    };
    for (const Case& k : cases) {
        Draw(k.board);
        for (const auto& [p, kind] : k.kinds)
            At(p.row(), p.col()).GetTile()->SetTile(kind, At(p.row(), p.col()).GetTile()->Color());
        // The search for a move tries swaps on the real board, so the board must read the same
        // afterwards.
        const std::vector<std::string> before = Letters();
        EXPECT_EQ(board().IsThereGoodMove(), k.good) << k.what;
        EXPECT_EQ(Letters(), before) << k.what << ": every trial swap is undone";
        // The letters show which piece a cell points to. This checks the link the other way, from
        // the piece back to its cell, which an undo could leave pointing at the swapped cell.
        for (int r = 0; r < board().Height(); ++r)
            for (int c = 0; c < board().Width(); ++c)
                if (Tile* tile = At(r, c).GetTile()) EXPECT_EQ(tile->CellOwner(), &At(r, c)) << k.what;
    }
}

TEST_F(MatchPassTest, ACompletionCountedBeforeThePassDoesNotEndItEarly) {
    // A blast of an earlier round is still running when the pass starts, and ends during the pass.
    RoutineWaiter& main = board().ExplosionWaiter();
    // Stands for a blast that was counted on the shared waiter before the pass began. Its
    // completion is taken now and called in the middle of the pass, where it must not be taken for
    // the end of the pass's own formation.
    main.AddTask();
    const RoutineWaiter::TaskCompleteDelegate earlier = main.Completion();
    Draw({"BBBBO", "GPRPG", "OGYGO"});
    const engine::RoutineHandle pass = Pass(BoardPosition(1, 1), BoardPosition(0, 1));
    Steps(1);
    earlier();
    Steps(1);
    EXPECT_TRUE(pass.IsRunning()) << "the pass's own formation is still exploding";
    // The two frames stepped by hand are added back. The farthest cell (0,3) is 2 steps from the
    // create cell (0,1), so the pass must take its full 12 frames despite the early completion.
    EXPECT_EQ(FramesToEnd(pass) + 2, 2 * FRAMES_A_WAVE);
    EXPECT_EQ(KindAt(0, 1), VERTICAL) << "its special is on the board when the pass ends";
    EXPECT_EQ(Letters()[0], "_S__O");
}

TEST_F(MatchPassTest, AFormationBentRoundTheBoardIsClearedToItsFarthestCell) {
    // A row, a column and a row: 25 cells, the farthest 16 steps from where the bomb goes.
    const std::vector<std::string> filler{"OPOPOPOPB", "GRGRGRGRB"};
    std::vector<std::string> rows{"BBBBBBBBB"};
    // The filler rows end in 'B', so rows 1 to 7 join the top and bottom rows through column 8: 9
    // + 7 + 9 = 25 cells.
    for (int r = 1; r < 8; ++r)
        rows.push_back(filler[std::size_t(r % 2)]);
    rows.emplace_back("BBBBBBBBB");
    Draw(rows);
    const int score = Score();
    const engine::RoutineHandle pass = Pass();
    // The bomb goes to (8,8). Distances are counted along the formation, so (0,0) is 8 steps up
    // and 8 to the left, 16 waves or 96 frames. The limit leaves ten frames to spare, so a pass
    // that hangs fails soon.
    EXPECT_EQ(FramesToEnd(pass, 16 * FRAMES_A_WAVE + 10), 16 * FRAMES_A_WAVE);
    const std::vector<std::string> after = Letters();
    EXPECT_EQ(after.front(), "_________");
    EXPECT_EQ(after.back(), "________X");
    for (int r = 1; r < 8; ++r)
        EXPECT_EQ(after[std::size_t(r)], filler[std::size_t(r % 2)].substr(0, 8) + "_") << r;
    Steps(40);
    // The score is that of one formation of 25 cells, not the sum of three separate runs.
    EXPECT_EQ(Score() - score, ScoreConfig::FormationScore(25));
}

} // namespace
} // namespace wc
