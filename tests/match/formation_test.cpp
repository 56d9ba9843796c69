// Formations found from a cell on boards drawn as rows of letters: their cells, the special piece they leave and
// where, their distances and their score.
#include "core/score_config.h"
#include "match/formation.h"
#include "tests/board/board_fixture.h"

#include <array>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace wc {
namespace {

using FormationTest = testing::BoardFixture;

// `from` is where the search starts and need not be the create cell: the L is searched from (2,2)
// and leaves its piece on (2,0). When `valid` is false the last three fields are not compared.
struct Case {
    const char* what;
    std::vector<std::string> rows;
    BoardPosition from;
    bool valid;
    std::size_t cells;
    TileType special;
    BoardPosition createAt;
};

// Both swap cells are null here, so the special piece and its cell follow from the shape alone.
// The row of 4 is searched from its last cell (0,3) and still gives (0,1).
TEST_F(FormationTest, ShapesMakeTheirSpecialPieceOnTheirCellWithoutASwap) {
    using enum TileType;
    const std::vector<Case> cases{
        {"a run of 3", {"BBB.", "...."}, {0, 0}, true, 3, NONE, {0, 1}},
        {"a row of 4: a vertical stripe on its second cell", {"BBBB", "...."}, {0, 3}, true, 4, VERTICAL, {0, 1}},
        {"a column of 4: a horizontal stripe on its second cell",
         {"B.", "B.", "B.", "B."},
         {3, 0},
         true,
         4,
         HORIZONAL,
         {1, 0}},
        {"a run of 5: a bomb in its middle", {"BBBBB"}, {0, 4}, true, 5, BOMB, {0, 2}},
        {"a run of 6: a bomb on its third cell", {"BBBBBB"}, {0, 0}, true, 6, BOMB, {0, 2}},
        {"an L: wrapped on the corner", {"B..", "B..", "BBB"}, {2, 2}, true, 5, WRAPPED, {2, 0}},
        {"a T: wrapped on the junction", {"BBB", ".B.", ".B."}, {0, 0}, true, 5, WRAPPED, {0, 1}},
        {"a row of 4 crossed by 3: wrapped", {"BBBB", ".B..", ".B.."}, {0, 0}, true, 6, WRAPPED, {0, 1}},
        {"a row of 3 crossed by 5: a bomb", {".B.", ".B.", "BBB", ".B.", ".B."}, {2, 0}, true, 7, BOMB, {2, 1}},
        {"a 2 by 2 block is no formation", {"BB.", "BB.", "..."}, {0, 0}, false, 2, NONE, {0, 0}},
        {"a bomb splits a run", {"BBxBB"}, {0, 0}, false, 0, NONE, {0, 0}},
        {"jam splits a run", {"BjBB"}, {0, 3}, false, 0, NONE, {0, 3}},
        {"chocolate balls match but make nothing", {"cccc"}, {0, 0}, true, 4, NONE, {0, 1}},
        {"a chocolate ball joins no coloured run", {"BBcB"}, {0, 0}, false, 0, NONE, {0, 0}},
    };
    for (const Case& c : cases) {
        // A search leaves its cells marked as selected, so a board is drawn for each case.
        Draw(c.rows);
        Fomation fm;
        GetNoneSquareFormationFromCell(board(), c.from.row(), c.from.col(), fm, nullptr, nullptr);
        EXPECT_EQ(fm.m_Valid, c.valid) << c.what;
        if (!c.valid) continue;
        EXPECT_EQ(fm.m_CellList.size(), c.cells) << c.what;
        EXPECT_EQ(fm.m_CreateType, c.special) << c.what;
        EXPECT_EQ(fm.m_CreatePos, c.createAt)
            << c.what << ": at " << fm.m_CreatePos.row() << "," << fm.m_CreatePos.col();
        EXPECT_EQ(fm.m_Distance.size(), fm.m_CellList.size()) << c.what;
        for (const BoardPosition& p : fm.m_CellList)
            EXPECT_TRUE(At(p.row(), p.col()).IsSelectedInFomation()) << c.what;
    }
}

TEST_F(FormationTest, ASwapDecidesTheStripeAndItsCell) {
    Draw({"BBBB", "...."});
    // Both swap cells in one row: a horizontal stripe on the swap cell inside the run.
    Fomation inRow;
    // Both swap cells lie in the run over columns 0 to 3, and the stripe lands on (0,3) although
    // the search starts on column 2. Without a swap the same row gives a vertical stripe on (0,1).
    GetNoneSquareFormationFromCell(board(), 0, 2, inRow, &At(0, 2), &At(0, 3));
    EXPECT_EQ(inRow.m_CreateType, TileType::HORIZONAL);
    EXPECT_EQ(inRow.m_CreatePos, BoardPosition(0, 3)) << "the later swap cell in the run";
    // A swap within a column: a vertical stripe.
    Draw({"BBBB", "...."});
    Fomation inColumn;
    // Of the two swap cells only (0,2) is in the run, so the stripe goes there. The row was drawn
    // again first because the earlier search had marked it, and a main run stops at marked cells.
    GetNoneSquareFormationFromCell(board(), 0, 2, inColumn, &At(1, 2), &At(0, 2));
    EXPECT_EQ(inColumn.m_CreateType, TileType::VERTICAL);
    EXPECT_EQ(inColumn.m_CreatePos, BoardPosition(0, 2));
}

TEST_F(FormationTest, DistancesCountStepsFromTheCentreInsideTheFormation) {
    Draw({"BBBBB"});
    Fomation fm;
    GetNoneSquareFormationFromCell(board(), 0, 0, fm, nullptr, nullptr);
    // The bomb's cell is column 2, so columns 0 to 4 lie 2, 1, 0, 1 and 2 steps away, in the order
    // of the cell list.
    EXPECT_EQ(fm.m_Distance, (std::vector<int>{2, 1, 0, 1, 2}));
}

TEST_F(FormationTest, AMainRunStopsAtAMarkedCellButACrossingRunTakesIt) {
    Draw({"BBB", "B..", "B.."});
    At(0, 2).IsSelectedInFomation(true);
    Fomation fm;
    // From (2,0) the main run goes up column 0 to (0,0), where the crossing row adds (0,1) and the
    // marked (0,2). Without the marked cell that row would be two long, too short to make a
    // wrapped piece.
    GetNoneSquareFormationFromCell(board(), 2, 0, fm, nullptr, nullptr);
    ASSERT_TRUE(fm.m_Valid);
    EXPECT_TRUE(IsBoardPointInList(fm.m_CellList, {0, 2})) << "the crossing row takes the marked cell";
    EXPECT_EQ(fm.m_CreateType, TileType::WRAPPED);

    Draw({"BBBB"});
    At(0, 3).IsSelectedInFomation(true);
    Fomation stopped;
    GetNoneSquareFormationFromCell(board(), 0, 0, stopped, nullptr, nullptr);
    EXPECT_EQ(stopped.m_CellList.size(), 3u) << "the main run ends before the marked cell";
}

TEST_F(FormationTest, ScoresGrowWithEachCell) {
    // Index 0 stands for 3 cells, hence the `cells - 3` below. The gain for one more cell itself
    // grows by 10: 90 from 3 to 4 cells, 100 from 4 to 5, up to 140 from 8 to 9.
    const std::array<int, 7> scores{60, 150, 250, 360, 480, 610, 750};
    for (int cells = 3; cells <= 9; ++cells)
        EXPECT_EQ(ScoreConfig::FormationScore(cells), scores[std::size_t(cells - 3)]) << cells;
}

} // namespace
} // namespace wc
