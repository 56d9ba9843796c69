// The refill: pieces falling round by round, waiting their turn, sliding past what shuts a column, passing portals,
// leaving at save zones and at the bottom, and new pieces entering at the spawners by the drop rules.
#include "refill_fixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace wc {
namespace {

using Lines = std::vector<std::string>;

// Each test draws a small board from letters, adds spawners, portals or rules, and usually runs
// the board's refill to its end before reading the letters back. Some tests stop partway instead:
// the refill gives pieces their new cells and routes before they travel, so the plan can be
// checked apart from the movement. The pause, the falling and the waiting are measured in frames,
// 60 to a second. The last three tests call the board's butterfly, column and countdown routines
// directly. Pieces are held by pointer or reference across a refill, because their cells change
// hands.
class RefillTest : public testing::RefillFixture {
protected:
    engine::Routine Refill() { return board().RefillBoard(true); }
    // Adds to the spawners the board already has and clears none. They outlive a Draw, so a test
    // that draws several boards must first remove the old ones.
    void Spawners(const std::vector<BoardPosition>& cells, int id = 0) {
        for (const BoardPosition p : cells)
            board().AddSpawner(p.row(), p.col(), id);
    }
};

TEST_F(RefillTest, PiecesFallOneRoundAtATimeAndNewOnesWaitAboveTheBoardForTheirTurn) {
    Draw({"BO", "_P", "_G"});
    Spawners({{0, 0}});
    Rules("RULE=EQUAL Y");
    Tile* blue = At(0, 0).GetTile();
    const engine::RoutineHandle refill = world.StartRoutine(board().Object(), Refill());
    EXPECT_TRUE(board().IsRefilling());
    // The bottom cell gets the blue piece when the routes are planned, before anything travels.
    // That frame is the one at which all the routes can be read while the new pieces still stand
    // at their starting positions.
    const int frames = StepsUntil([&] { return At(2, 0).GetTile() == blue; });
    EXPECT_GE(frames, 18) << "nothing moves before the explosions have had 0.3 s to settle";
    EXPECT_LE(frames, 19);

    // Round 0: the blue piece falls two cells and the first new piece enters; round 1: that one falls a cell and
    // the second enters after a round's wait above the board; round 2 changes nothing.
    Tile* first = At(1, 0).GetTile();
    Tile* second = At(0, 0).GetTile();
    ASSERT_TRUE(first && second);
    // A route has one entry for each cell fallen and a repeat for a round spent standing still.
    // Blue falls two cells in round 0 and stands through rounds 1 and 2, which makes four entries;
    // the new pieces take one step or wait in each of the three rounds, which makes three.
    EXPECT_EQ(Cells(blue->RouteList()), (Lines{"1,0", "2,0", "2,0", "2,0"}));
    EXPECT_EQ(Cells(first->RouteList()), (Lines{"0,0", "1,0", "1,0"}));
    EXPECT_EQ(Cells(second->RouteList()), (Lines{"-1,0", "0,0", "0,0"}));
    EXPECT_EQ(second->Object().Position(), Rest(0, 0) + glm::vec3(0, Board::m_CellSize, 0)) << "it enters from above";

    ASSERT_GT(StepsUntil([&] { return !refill.IsRunning(); }), 0);
    EXPECT_EQ(Rows(), (Lines{"YO", "YP", "BG"}));
    EXPECT_TRUE(AllAtRest());
    EXPECT_FALSE(board().IsRefilling());
}

// The initial wait of 0.3 s is 18 frames, so the upper bound leaves three frames for the empty
// round and the end of the routine.
TEST_F(RefillTest, WithNothingToFillItStillWaitsAndMakesOneEmptyRound) {
    Draw({"BO", "PG"});
    const Lines before = Rows();
    const int frames = Run(Refill());
    EXPECT_GE(frames, 18);
    EXPECT_LE(frames, 21);
    EXPECT_EQ(Rows(), before);
    EXPECT_TRUE(AllAtRest());
}

TEST_F(RefillTest, SpawnersDrawByTheirRuleOrByTheFallbackDrawWithoutRules) {
    struct Case {
        const char* what;
        const char* rules; // none: the board has no drop rules
        int spawnerId;
        Lines after;
    };
    // Rule lines after SPAWNER=1 apply to that spawner alone. Id 1 therefore draws cakes, read
    // back as K, while id 2 has no section of its own and falls back to the O rule at the top.
    const std::vector<Case> cases{
        {"the board-wide rule", "RULE=EQUAL O", 0, {"O", "O"}},
        {"a spawner's own rule", "RULE=EQUAL O\nSPAWNER=1\nRULE=C 100", 1, {"K", "K"}},
        {"another spawner keeps the board-wide rule", "RULE=EQUAL O\nSPAWNER=1\nRULE=C 100", 2, {"O", "O"}},
    };
    for (const Case& k : cases) {
        Draw({"_", "_"});
        // The spawner of the previous case is still on this cell with its old id, so it goes
        // before the new one is added.
        board().RemoveSpawnerByCell(At(0, 0));
        board().AddSpawner(0, 0, k.spawnerId);
        Rules(k.rules);
        ASSERT_GT(Run(Refill()), 0) << k.what;
        EXPECT_EQ(Rows(), k.after) << k.what;
    }
    // A level with no rule file draws by the default rule, which remembers nothing.
    Rules("");
    const std::size_t untouched = board().LastSpawn().size();
    // No spawner is added for this board or the next: the one left from the last case, with id 2,
    // still feeds the top cell.
    Draw({"_", "_"});
    ASSERT_GT(Run(Refill()), 0);
    EXPECT_EQ(board().LastSpawn().size(), untouched);
    // Without rules the draw of the editor's boards: plain pieces, each remembered.
    board().m_DropRule.reset();
    ASSERT_FALSE(board().HasDropRules());
    const std::size_t remembered = board().LastSpawn().size();
    Draw({"_", "_"});
    ASSERT_GT(Run(Refill()), 0);
    for (const std::string& row : Rows())
        EXPECT_NE(std::string("BOPGRY").find(row), std::string::npos) << row;
    // Two empty cells take two draws, hence two more entries than before.
    EXPECT_EQ(board().LastSpawn().size(), remembered + 2);
}

TEST_F(RefillTest, CellsThatNothingCanFallIntoFillBySlidingDiagonally) {
    struct Case {
        const char* what;
        Lines before;
        std::vector<BoardPosition> spawners;
        Lines after;
    };
    // In the first case G slides from 1,0 under the net into 2,1, B drops into its place and a new
    // R enters above. In the second B slides from 1,0 into 2,1 and falls to 3,1, then O slides
    // from 1,2 into 2,1; row 1 stays empty because it has only holes above it. In the last case
    // the spawner at 1,1 fills the same gap with three R, and the side columns do not move.
    const std::vector<Case> cases{
        {"nothing falls through a net; the cell below it fills from the left, the gap from the spawners",
         {"BOP", "GNY", "R_B"},
         {{0, 0}, {0, 1}, {0, 2}},
         {"ROP", "BNY", "RGB"}},
        {"below a hole the gap fills from beside, the left first",
         {"###", "B_O", "G_P", "R_Y"},
         {},
         {"###", "___", "GOP", "RBY"}},
        {"a piece that could slide either way goes down to the left", {"###", "#B#", "_O_"}, {}, {"###", "#_#", "BO_"}},
        {"a column that ends at a spawner waits for the spawner",
         {"###", "B_O", "G_P", "R_Y"},
         {{1, 1}},
         {"###", "BRO", "GRP", "RRY"}},
    };
    for (const Case& k : cases) {
        Draw(k.before);
        // The loop walks a copy of the list, since removing a spawner could otherwise upset the
        // iteration.
        for (const auto& handle : std::vector(board().SpawnerList()))
            if (const Spawner* spawner = handle.Get())
                board().RemoveSpawnerByCell(At(spawner->Position().row(), spawner->Position().col()));
        Spawners(k.spawners);
        Rules("RULE=EQUAL R");
        ASSERT_GT(Run(Refill()), 0) << k.what;
        EXPECT_EQ(Rows(), k.after) << k.what;
        EXPECT_TRUE(AllAtRest()) << k.what;
    }
}

TEST_F(RefillTest, APortalTakesThePiecesFromTheBottomOfOneColumnToTheTopOfAnother) {
    Draw({"B_", "G_", "R_"});
    // The two ends carry the same number, 1: pieces go in at 2,0 and come out at 0,1. The mapping
    // is built after both ends are placed.
    board().AddWay(2, 0, 1, true, true);
    board().AddWay(0, 1, 1, false, true);
    board().CreateCellMapping();
    EXPECT_FALSE(board().IsThereAnyCellDown(0, 0)) << "an exit below";
    // Red already stands on the portal's cell, so its very first step goes through and its route
    // begins at 0,1. Being first through, it also ends lowest in the other column.
    Tile* red = At(2, 0).GetTile();
    const engine::RoutineHandle refill = world.StartRoutine(board().Object(), Refill());
    ASSERT_GT(StepsUntil([&] { return red->CellOwner() != &At(2, 0); }), 0);
    ASSERT_FALSE(red->RouteType().empty());
    EXPECT_TRUE(red->RouteType()[0]) << "its step into the entrance goes through the portal";
    EXPECT_EQ(Cells(red->RouteList())[0], "0,1");
    bool shadowSeen = false;
    ASSERT_GT(StepsUntil([&] {
                  // The result is kept once true, because the copy may be gone again by the time
                  // the refill ends.
                  shadowSeen = shadowSeen || world.Find("ShadowTile");
                  return !refill.IsRunning();
              }),
              0);
    EXPECT_TRUE(shadowSeen) << "a copy comes out of the exit";
    EXPECT_EQ(Rows(), (Lines{"_B", "_G", "_R"}));
    EXPECT_TRUE(AllAtRest());
}

TEST_F(RefillTest, AFairyOnASaveZoneLeavesAndNoNewFairyEntersInThatRefill) {
    Draw({"B", "_"});
    Tile& fairy = *At(0, 0).GetTile();
    fairy.SetTile(TileType::FAIRY, 0);
    board().AddSaveZone(1, 0);
    Spawners({{0, 0}});
    // At most one fairy on the board, and none there once this one has left: only the refill's exclusion keeps
    // the next one out.
    Rules("RULE=EQUAL B\nFAIRY=1 5");
    ASSERT_GT(Run(Refill()), 0);
    // The fairy falls from 0,0 to 1,0 and leaves there, which frees both cells for new blue
    // pieces.
    EXPECT_EQ(Rows(), (Lines{"B", "B"}));
    EXPECT_EQ(fairy.CellOwner(), nullptr) << "it left the board";
    EXPECT_EQ(fairy.Object().Position(), At(1, 0).Object().Position() + glm::vec3(0, -0.15f, -0.5f));
    ASSERT_TRUE(board().m_DropRule && board().m_DropRule->m_FairyRule);
    EXPECT_EQ(board().m_DropRule->m_FairyRule->m_Turn, std::vector<int>{5}) << "no fairy drawn";
}

TEST_F(RefillTest, ACheshireInTheBottomRowLeavesDownwardsInTheFirstRound) {
    Draw({"B", "O"});
    Tile& cat = *At(1, 0).GetTile();
    cat.SetTile(TileType::CHESIRE, 3);
    Spawners({{0, 0}});
    Rules("RULE=EQUAL G");
    const engine::RoutineHandle refill = world.StartRoutine(board().Object(), Refill());
    ASSERT_GT(StepsUntil([&] { return cat.CellOwner() == nullptr; }), 0);
    // Row 2 is one below this two-row board. The cat steps there in round 0 while B falls and G
    // enters, and the second entry is the round that changes nothing. It has already lost its
    // cell, but stays active until it has travelled.
    EXPECT_EQ(Cells(cat.RouteList()), (Lines{"2,0", "2,0"})) << "a cell below the board, then a round's wait";
    ASSERT_GT(StepsUntil([&] { return !refill.IsRunning(); }), 0);
    EXPECT_FALSE(cat.Object().ActiveSelf()) << "back in its pool";
    EXPECT_EQ(Rows(), (Lines{"G", "B"}));
}

TEST_F(RefillTest, ButterfliesPickRestingPiecesFirstThenAnyPlainPiece) {
    Draw({"BOP", "Gjj"});
    std::vector<Tile*> plain{At(0, 0).GetTile(), At(0, 1).GetTile(), At(0, 2).GetTile(), At(1, 0).GetTile()};
    for (Tile* tile : plain)
        tile->IsMoving(true);
    Tile* resting = At(0, 1).GetTile();
    resting->IsMoving(false);

    std::vector<Tile*> picked = board().PickButterflyTargets(2);
    ASSERT_EQ(picked.size(), 2u);
    EXPECT_EQ(picked[0], resting) << "the only plain piece at rest";
    EXPECT_NE(std::find(plain.begin(), plain.end(), picked[1]), plain.end()) << "then any plain piece";

    // Seven are asked for and five come back: the resting piece from the first pass, then all four
    // plain pieces from the second, which does not leave out those already picked.
    picked = board().PickButterflyTargets(7);
    EXPECT_EQ(picked.size(), 5u) << "the one at rest, then each of the four once more; the rest do not fly";
    // The search skips the first pick, so the resting piece has to turn up a second time.
    for (Tile* tile : plain)
        EXPECT_NE(std::find(picked.begin() + 1, picked.end(), tile), picked.end());

    Draw({"jj"});
    EXPECT_TRUE(board().PickButterflyTargets(2).empty()) << "no plain piece: no flight";
}

TEST_F(RefillTest, ACellHasCellsDownWhileItsColumnGoesOnBelowItWithoutAPortalExit) {
    Draw({"B_B", "B#B", "B#B"});
    board().AddWay(2, 2, 1, true, true);
    board().CreateCellMapping();
    struct Case {
        int row, col;
        bool down;
    };
    // Column 0 is the ordinary one: true at rows 0 and 1, false at the bottom. Below 0,1 there are
    // only holes. In column 2 the portal at 2,2 turns the answer false even for 0,2, although 1,2
    // lies right under it.
    for (const Case k : {Case{2, 0, false}, Case{0, 0, true}, Case{1, 0, true}, Case{0, 1, false}, Case{0, 2, false},
                         Case{2, 2, false}})
        EXPECT_EQ(board().IsThereAnyCellDown(k.row, k.col), k.down) << k.row << "," << k.col;
}

// A Cheshire keeps its count in its colour, so 3 becomes 2 and 1 becomes 0, and the one at zero
// still stands on its cell. The blue piece has colour 0 and would read -1 if it were counted too.
TEST_F(RefillTest, TheCheshireCountdownTakesOneFromEveryCheshire) {
    Draw({"BO", "PG"});
    At(0, 1).GetTile()->SetTile(TileType::CHESIRE, 3);
    At(1, 0).GetTile()->SetTile(TileType::CHESIRE, 1);
    EXPECT_EQ(Run(board().CheshireCountDown()), 1);
    EXPECT_EQ(At(0, 1).GetTile()->Color(), 2);
    EXPECT_EQ(At(1, 0).GetTile()->Color(), 0);
    EXPECT_EQ(At(0, 0).GetTile()->Color(), 0) << "a plain piece is left alone";
}

} // namespace
} // namespace wc
