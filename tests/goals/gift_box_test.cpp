// Gift boxes with the game's own box view: the hop pass at the end of every move (which boxes hop, where to, and
// which stay), the daze a hit leaves over the next moves, and the hits that wear a box down until an order takes it.
#include "board/gift_box.h"
#include "engine/animator.h"
#include "goals/gift_boxes.h"
#include "goals/guest_mode.h"
#include "mode_fixture.h"
#include "scenes/hazard_templates.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace wc {
namespace {

constexpr int OWN_COLOURS = 100; // from here on every filler piece has a colour no other piece has

class GiftBoxTest : public testing::ModeFixture {
protected:
    explicit GiftBoxTest(bool playtest = false) : testing::ModeFixture(playtest) {
        m_TileLook.m_GiftBoxTemplate = GiftBoxTemplate();
    }

    // A level of these rows and orders: 'B' to 'Y' plain pieces, '.' a piece of a colour of its own (it matches
    // nothing), '1' to '3' a gift box of that many hit points, 'j' jam, '_' an empty cell, '#' a hole.
    void Boxes(const std::vector<std::string>& rows, std::vector<int> kinds = {}, std::vector<int> counts = {}) {
        std::vector<std::string> drawn = rows;
        for (std::string& row : drawn)
            for (char& mark : row)
                if (std::string("123").find(mark) != std::string::npos) mark = 'j';
        LevelTarget target = Target(LevelTargetType::ORDER, 10);
        target.m_TypeNeed = std::move(kinds);
        target.m_Quantity = std::move(counts);
        Play(target, drawn);
        for (int r = 0; r < int(rows.size()); ++r)
            for (int c = 0; c < int(rows[0].size()); ++c) {
                const char mark = rows[std::size_t(r)][std::size_t(c)];
                Tile* piece = At(r, c).GetTile();
                if (mark == '.') piece->SetTile(TileType::COLOR, OWN_COLOURS + r * int(rows[0].size()) + c);
                if (mark >= '1' && mark <= '3') piece->SetTile(TileType::GIFT_BOX, mark - '0');
            }
    }
    // Runs a routine on the board to its end; answers whether it ended within `limit` frames.
    bool Run(engine::Routine routine, int limit = 1200) {
        const engine::RoutineHandle running = world.StartRoutine(board().Object(), std::move(routine));
        return StepsUntil([&] { return !running.IsRunning(); }, limit) > 0;
    }
    bool Move(int ra, int ca, int rb, int cb) { return Run(board().SwapCell(At(ra, ca), At(rb, cb))); }
    // Where the gift boxes stand, as "row,col", row by row.
    std::vector<std::string> BoxCells() {
        std::vector<std::string> cells;
        for (int r = 0; r < board().Height(); ++r)
            for (int c = 0; c < board().Width(); ++c)
                if (const Tile* piece = At(r, c).GetTile(); piece && piece->IsGiftBox())
                    cells.push_back(std::to_string(r) + "," + std::to_string(c));
        return cells;
    }
    engine::Animator& BoxAnimator(int r, int c) { return *At(r, c).GetTile()->GetGiftBox()->m_Animator.Get(); }
    // One pass on each board of the table: which boxes hop, where to, and that none hops twice.
    void CheckOneHopEachPass();
};

// In the play test a hop lands a frame after it starts, long before the pass has scanned the rest of the board.
class GiftBoxPlaytestTest : public GiftBoxTest {
protected:
    GiftBoxPlaytestTest() : GiftBoxTest(true) {}
};

TEST_F(GiftBoxTest, ABoxHitInOneMoveSitsOutThatMoveAndTheNextAndHopsAgainAfterTheThird) {
    Boxes({
        "BOB..",
        ".B3..",
        ".....",
        ".....",
    });
    // Move 1: the orange drops below the blues, which line up along the top row; the line's blast hits the box.
    ASSERT_TRUE(Move(0, 1, 1, 1));
    ASSERT_EQ(BoxCells(), (std::vector<std::string>{"1,2"}));
    Tile& box = *At(1, 2).GetTile();
    EXPECT_EQ(box.Color(), 2) << "one hit point less";
    EXPECT_EQ(box.StunStatus(), 1) << "its own move's pass took one off the daze";
    EXPECT_TRUE(BoxAnimator(1, 2).GetBool("IsStunning"));

    // Move 2 makes nothing (the pieces slide back), yet the move's end still comes: the box sits out this one too.
    ASSERT_TRUE(Move(3, 3, 3, 4));
    EXPECT_EQ(BoxCells(), (std::vector<std::string>{"1,2"}));
    EXPECT_FALSE(box.IsStunning());
    EXPECT_FALSE(BoxAnimator(1, 2).GetBool("IsStunning")) << "it has come to";

    // Move 3: it hops to one of its neighbours.
    ASSERT_TRUE(Move(3, 3, 3, 4));
    ASSERT_EQ(BoxCells().size(), 1u);
    EXPECT_NE(BoxCells()[0], "1,2");
    EXPECT_FALSE(box.IsMoving());
    EXPECT_EQ(box.CellOwner(), &At(std::stoi(BoxCells()[0]), std::stoi(BoxCells()[0].substr(2))));
}

void GiftBoxTest::CheckOneHopEachPass() {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        std::vector<std::string> boxesAfter;
    };
    const std::vector<Case> cases{
        {"two boxes side by side trade places once", {"21", "jj"}, {"0,0", "0,1"}},
        {"a box hops right onto the one plain piece it can move", {"2.j", "jjj"}, {"0,1"}},
        {"a box hops down and is not moved again from its new cell", {"j2j", "j.j", "jjj"}, {"1,1"}},
        {"jam, holes and empty cells around it: it stays", {"j_j", "#2#", "jjj"}, {"1,1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Boxes(c.rows);
        const std::vector<Tile*> before = [&] {
            std::vector<Tile*> boxes;
            for (const std::string& cell : BoxCells())
                boxes.push_back(At(std::stoi(cell), std::stoi(cell.substr(2))).GetTile());
            return boxes;
        }();
        ASSERT_TRUE(Run(coMoveAllGiftBox(board())));
        EXPECT_EQ(BoxCells(), c.boxesAfter);
        for (Tile* box : before)
            EXPECT_FALSE(box->IsMoving());
        if (c.rows[0] == "21") {
            EXPECT_EQ(At(0, 1).GetTile(), before[0]) << "the left box went right";
            EXPECT_EQ(At(0, 0).GetTile(), before[1]) << "and the right one, swapped along, stayed there";
        }
    }
}

TEST_F(GiftBoxTest, EachBoxHopsAtMostOncePerPassAndOnlyToAMovableRestingNeighbour) {
    CheckOneHopEachPass();
}

TEST_F(GiftBoxPlaytestTest, EachBoxHopsAtMostOncePerPassThoughEveryHopLandsAtOnce) {
    ASSERT_TRUE(board().IsPlaytest());
    CheckOneHopEachPass();
}

TEST_F(GiftBoxTest, AMovingNeighbourIsNoPlaceToHopTo) {
    Boxes({"2.j", "jjj"});
    At(0, 1).GetTile()->IsMoving(true);
    ASSERT_TRUE(Run(coMoveAllGiftBox(board())));
    EXPECT_EQ(BoxCells(), (std::vector<std::string>{"0,0"}));
}

TEST_F(GiftBoxTest, ABoxOfTwoHitPointsIsDazedByTheFirstHitAndTakenByItsOrderAtTheSecond) {
    Boxes({"2..", "...", "..."}, {int(OrderType::GIFT_BOX)}, {1});
    Steps(int(GuestMode::SET_UP_SECONDS * 60) + 2);
    ASSERT_EQ(Shown(), (std::vector<std::pair<int, int>>{{int(OrderType::GIFT_BOX), 1}}));
    Tile& box = *At(0, 0).GetTile();
    EXPECT_EQ(BoxAnimator(0, 0).GetInteger("HP"), 2);

    board().ResetExplodeFlag();
    SetOff(box);
    Steps(4);
    EXPECT_EQ(At(0, 0).GetTile(), &box) << "it stands";
    EXPECT_EQ(box.Color(), 1);
    EXPECT_EQ(box.StunStatus(), 2);
    EXPECT_TRUE(BoxAnimator(0, 0).GetBool("IsStunning"));
    EXPECT_EQ(BoxAnimator(0, 0).CurrentState(), "Hit") << "it jolts";

    board().ResetExplodeFlag();
    SetOff(box);
    EXPECT_EQ(At(0, 0).GetTile(), nullptr) << "it leaves its cell";
    ASSERT_GT(StepsUntil([&] { return Shown()[0].second == 0; }), 0) << "and flies to its order";
    EXPECT_TRUE(m_Mission->IsMissionComplete());
}

} // namespace
} // namespace wc
