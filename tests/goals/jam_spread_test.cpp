// Jam levels: the one cell a move the jam takes, the moves after which it takes none, which cells it may take, and
// the spider that seeds it when the jam has nowhere to go.
#include "board/board_position.h"
#include "board/tile_views.h"
#include "engine/animator.h"
#include "goals/jam_spread.h"
#include "hazard_fixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace wc {
namespace {

using Cells = std::vector<BoardPosition>;
using Rows = std::vector<std::string>;

class JamSpreadTest : public testing::HazardFixture {
protected:
    bool NextTo(BoardPosition at, TileType kind) {
        for (const BoardPosition side : {BoardPosition{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
            const Cell* next = board().GetCellByRowAndColumn(at.row() + side.row(), at.col() + side.col());
            if (next && next->GetTile() && next->GetTile()->Type() == kind) return true;
        }
        return false;
    }
    Cells NewJam(const Rows& before) {
        Cells made;
        const Rows after = Letters();
        for (int r = 0; r < int(after.size()); ++r)
            for (int c = 0; c < int(after[std::size_t(r)].size()); ++c)
                if (after[std::size_t(r)][std::size_t(c)] == 'j' && before[std::size_t(r)][std::size_t(c)] != 'j')
                    made.push_back({r, c});
        return made;
    }
};

TEST_F(JamSpreadTest, AMoveWithNoJamExplodedAndNoSpiderHitTurnsExactlyOneCellNextToTheJam) {
    // The line of blues along row 2 is far from the jam in the corner.
    Lay({"j...", "....", "BBO.", "..B."});
    ASSERT_GT(Move(2, 2, 3, 2), 0);
    const Rows after = Letters();
    EXPECT_EQ(JamCount(), 2) << "the first jam and one more";
    EXPECT_EQ(after[0][0], 'j');
    EXPECT_TRUE(after[0][1] == 'j' || after[1][0] == 'j') << "the new jam stands next to the old";

    // A move that makes nothing and slides back still spreads it, one cell again.
    ASSERT_GT(Move(3, 0, 3, 1), 0);
    EXPECT_EQ(JamCount(), 3);
}

TEST_F(JamSpreadTest, AMoveInWhichAJamPieceExplodedOrASpiderWasHitSpreadsNone) {
    struct Case {
        const char* name;
        Rows rows;
        int jamAfter;
    };
    // The line of blues along row 1 hits what stands at (0, 0); the jam at (0, 3) is out of its reach.
    const std::vector<Case> cases = {
        {"a jam piece next to the line explodes", {"j..j", "BBO.", "..B."}, 1},
        {"a spider next to the line is hit", {"S..j", "BBO.", "..B."}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Lay(c.rows);
        ASSERT_GT(Move(1, 2, 2, 2), 0);
        EXPECT_EQ(JamCount(), c.jamAfter);
        EXPECT_EQ(Letters()[0][3], 'j') << "the far jam stays and takes no neighbour";
    }
    EXPECT_EQ(Letters()[0][0], 'S') << "a hit spider stays";
}

TEST_F(JamSpreadTest, JamMayTakeAnEmptyOrSpiderAffectedCellOnItsFourSidesThatNoNetCovers) {
    struct Case {
        const char* name;
        Rows rows;
        Cells cells;
    };
    const std::vector<Case> cases = {
        {"a striped piece", {"j|"}, {{0, 1}}},
        {"a plain piece under a net", {"jL"}, {}},
        {"a plain piece under chocolate", {"jK"}, {{0, 1}}},
        {"an empty cell", {"j_"}, {{0, 1}}},
        {"an empty cell under a net", {"jN"}, {}},
        {"a hole", {"j#"}, {}},
        {"other jam", {"jj"}, {}},
        {"a bomb, a gift box, a spider or a fountain", {"xjg", "SJ."}, {}},
        {"a chocolate ball and a cream cake", {"cjk"}, {{0, 0}, {0, 2}}},
        {"the four sides, not the corners, row by row", {"...", ".j.", "..."}, {{0, 1}, {1, 0}, {1, 2}, {2, 1}}},
    };
    for (const Case& c : cases) {
        Lay(c.rows);
        EXPECT_EQ(JamCandidates(board(), TileType::JAM), c.cells) << c.name;
    }
}

TEST_F(JamSpreadTest, JamWithNowhereToGoAndNoSpiderLeavesTheBoardAsItIs) {
    // Every side of the jam is jam, a net, a hole, a bomb or a gift box.
    Lay({"jjx.", "Ng#.", "#...", "...."});
    const Rows before = Letters();
    ASSERT_GT(RunToEnd(SpawnJamIfNeeded(board())), 0);
    EXPECT_EQ(Letters(), before);
    EXPECT_TRUE(At(1, 0).HasNetLock()) << "the net stays";
}

TEST_F(JamSpreadTest, JamWithNowhereToGoLetsASpiderShootItsNetAndSeedJamNextToASpider) {
    Lay({"jjx.", "Ng#.", "#...", "...S"});
    const Rows before = Letters();
    ASSERT_GT(RunToEnd(SpawnJamIfNeeded(board())), 0);
    const Cells made = NewJam(before);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_TRUE(made[0] == BoardPosition(2, 3) || made[0] == BoardPosition(3, 2));
    const engine::Animator* spider = At(3, 3).GetTile()->GetSpider()->Object().GetComponent<engine::Animator>();
    EXPECT_EQ(spider->CurrentState(), "NetShot");

    // Seeding needs a free cell next to a spider: a spider boxed in by jam seeds nothing.
    Lay({"jjx#", "Ng##", "#.xj", ".gjS"});
    const Rows boxed = Letters();
    ASSERT_GT(RunToEnd(SpawnJamIfNeeded(board())), 0);
    EXPECT_EQ(Letters(), boxed);
}

TEST_F(JamSpreadTest, TheCellTurnsAfterTheSpiderHasSatOnItForASecondAndAnEmptyCellGetsAJamPieceOfItsOwn) {
    Lay({"j_"});
    const int frames = RunToEnd(SpawnJamIfNeeded(board()));
    EXPECT_NEAR(frames, 60, 2);
    Tile* jam = At(0, 1).GetTile();
    ASSERT_NE(jam, nullptr);
    EXPECT_TRUE(jam->IsJam());
    EXPECT_EQ(jam->CellOwner(), &At(0, 1));
    EXPECT_TRUE(SimplePool::Has("Spider"));
}

TEST_F(JamSpreadTest, TheSpiderShownOverTheCellSitsASecondWhereJamSpreadsAndThreeTenthsWhereASpiderSeedsIt) {
    struct Case {
        const char* name;
        Rows rows;
        BoardPosition turned;
        int frames;
    };
    const std::vector<Case> cases = {
        {"the jam spreads", {"j_"}, {0, 1}, 60},
        {"the jam is boxed in by a bomb and a spider seeds it", {"jx_S"}, {0, 2}, 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Lay(c.rows);
        // The pool hands out the object returned last.
        engine::GameObject* shown = SimplePool::Spawn("Spider", glm::vec3(0), 0);
        ASSERT_NE(shown, nullptr);
        SimplePool::Despawn(*shown);

        const engine::RoutineHandle run = world.StartRoutine(board().Object(), SpawnJamIfNeeded(board()));
        const Cell& cell = At(c.turned.row(), c.turned.col());
        ASSERT_TRUE(shown->ActiveSelf());
        EXPECT_EQ(shown->Position(), cell.Object().Position() + glm::vec3(0, 0, -0.5f));
        EXPECT_EQ(shown->GetComponent<engine::Animator>()->CurrentState(), "Appear");
        EXPECT_NEAR(StepsUntil([&] { return !run.IsRunning(); }), c.frames, 2);
        EXPECT_FALSE(shown->ActiveSelf()) << "the spider is back in its pool";
        ASSERT_NE(cell.GetTile(), nullptr);
        EXPECT_TRUE(cell.GetTile()->IsJam());
        EXPECT_EQ(cell.GetTile()->Object().Position(), cell.Object().Position() + glm::vec3(0, 0, -0.5f));
    }
}

} // namespace
} // namespace wc
