// The conveyor shift: belt cells hand their pieces and floors one step along, a closed belt without losing a piece,
// and belts that lead off the board are refused when a level is built.
#include "refill_fixture.h"
#include "tests/support/log_capture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace wc {
namespace {

using Lines = std::vector<std::string>;
constexpr int LEFT = 1, UP = 2, RIGHT = 3, DOWN = 4;

class ConveyorTest : public testing::RefillFixture {};

TEST_F(ConveyorTest, AClosedBeltTurnsItsPiecesAndFloorsOneCellRoundWithoutLosingOne) {
    Draw({"BO", "GP"});
    // Clockwise: right along the top, down, left along the bottom, up.
    board().AddConvayor(0, 0, DOWN, RIGHT);
    board().AddConvayor(0, 1, LEFT, DOWN);
    board().AddConvayor(1, 1, UP, LEFT);
    board().AddConvayor(1, 0, RIGHT, UP);
    At(0, 0).SetCell(CellType::CELL_ICE1);
    Tile* blue = At(0, 0).GetTile();
    const engine::RoutineHandle shift = world.StartRoutine(board().Object(), board().ConvayorMove());
    EXPECT_EQ(At(0, 1).cellType(), CellType::CELL_ICE1) << "the floors move at once";
    EXPECT_EQ(At(0, 0).cellType(), CellType::CELL_NORMAL);
    EXPECT_EQ(blue->CellOwner(), &At(0, 1)) << "the piece walks to its next cell";
    Steps(5);
    EXPECT_TRUE(blue->IsMoving());
    EXPECT_EQ(At(0, 0).GetTile(), blue) << "while the cells still hold their old pieces";
    ASSERT_GT(StepsUntil([&] { return !shift.IsRunning(); }, 120), 0);
    EXPECT_EQ(Rows(), (Lines{"GB", "PO"}));
    EXPECT_TRUE(AllAtRest());
}

TEST_F(ConveyorTest, AnOpenBeltMovesItsPiecesOnAndTheBoardRefillsItsFirstCell) {
    Draw({"BOP_"});
    board().AddConvayor(0, 1, LEFT, RIGHT);
    board().AddConvayor(0, 2, LEFT, RIGHT);
    board().AddSpawner(0, 1, 0);
    Rules("RULE=EQUAL Y");
    At(0, 1).SetCell(CellType::CELL_ICE2);
    ASSERT_GT(Run(board().ConvayorMove()), 0);
    EXPECT_EQ(Rows(), (Lines{"BYOP"})) << "the piece at the end steps off the belt; the spawner fills the gap";
    EXPECT_EQ(At(0, 2).cellType(), CellType::CELL_ICE2);
    EXPECT_EQ(At(0, 1).cellType(), CellType::CELL_NORMAL) << "the floor of the cell that feeds the belt";
    EXPECT_EQ(At(0, 0).cellType(), CellType::CELL_NORMAL) << "a cell off the belt keeps its floor";
    EXPECT_TRUE(AllAtRest());
}

TEST_F(ConveyorTest, ABeltWithNoPiecesMovesOnlyItsFloorsAndEndsAtOnce) {
    Draw({"B__"});
    board().AddConvayor(0, 1, LEFT, RIGHT);
    board().AddConvayor(0, 2, LEFT, LEFT);
    At(0, 1).SetCell(CellType::CELL_ICE3);
    EXPECT_EQ(Run(board().ConvayorMove()), 0);
    EXPECT_EQ(At(0, 2).cellType(), CellType::CELL_ICE3);
    EXPECT_EQ(Rows(), (Lines{"B__"})) << "no refill";
}

// An open belt's end and start meet cells off the belt: a piece moves only onto a cell that is free after the
// shift, a stuck piece holds up the ones behind it, and a hole comes onto a belt only from the belt itself.
TEST_F(ConveyorTest, PiecesMoveOnlyOntoCellsThatAreFreeAndHolesDoNotSwallowPieces) {
    struct Case {
        const char* what;
        Lines before;
        std::vector<std::vector<int>> belts; // row, col, prev, next
        Lines after;
        std::vector<std::pair<BoardPosition, CellType>> floors;
    };
    const Case cases[] = {
        {"the end leads onto a piece", {"BOPG"}, {{0, 1, LEFT, RIGHT}, {0, 2, LEFT, RIGHT}}, {"BOPG"}, {}},
        {"the end leads onto a hole", {"BOP#"}, {{0, 1, LEFT, RIGHT}, {0, 2, LEFT, RIGHT}}, {"BOP#"}, {}},
        {"two belts end on one cell", {"O_P"}, {{0, 0, LEFT, RIGHT}, {0, 2, RIGHT, LEFT}}, {"_OP"}, {}},
        {"the belt is fed from a hole",
         {"#OP_"},
         {{0, 1, LEFT, RIGHT}, {0, 2, LEFT, RIGHT}},
         {"#_OP"},
         {{{0, 1}, CellType::CELL_NORMAL}}},
        {"a hole travels round a closed belt",
         {"#O", "GP"},
         {{0, 0, DOWN, RIGHT}, {0, 1, LEFT, DOWN}, {1, 1, UP, LEFT}, {1, 0, RIGHT, UP}},
         {"G#", "PO"},
         {{{0, 1}, CellType::CELL_INVALID}, {{0, 0}, CellType::CELL_NORMAL}}},
    };
    for (const Case& k : cases) {
        Draw(k.before);
        for (const auto& b : k.belts)
            board().AddConvayor(b[0], b[1], b[2], b[3]);
        Run(board().ConvayorMove());
        EXPECT_EQ(Rows(), k.after) << k.what;
        for (const auto& [at, floor] : k.floors)
            EXPECT_EQ(At(at.row(), at.col()).cellType(), floor) << k.what;
        EXPECT_TRUE(AllAtRest()) << k.what;
        for (const auto& b : k.belts)
            board().RemoveConvayorByCell(At(b[0], b[1]));
    }
}

TEST_F(ConveyorTest, ABeltCellThatLeadsOffTheBoardIsLeftOutOfTheLevelWithALogLine) {
    LevelInfo level;
    level.m_Width = 3;
    level.m_Height = 1;
    level.m_CellType.assign(3, CellType::CELL_NORMAL);
    level.m_TileType.assign(3, TileType::COLOR);
    level.m_TileColor = {0, 1, 2};
    level.m_UpperTileType.assign(3, UpperTileType::NONE);
    // (col, row, prev, next): the first is fed from off the board, the last leads off it.
    level.m_ConvayorLIst = {{0, 0, LEFT, RIGHT}, {1, 0, LEFT, RIGHT}, {2, 0, LEFT, RIGHT}};
    testing::LogCapture log;
    board().CreateBoardFromLevelInfo(level);
    ASSERT_EQ(board().ConvayorList().size(), 1u);
    EXPECT_EQ(board().ConvayorList()[0]->Position(), BoardPosition(0, 1));
    const auto problems = log.Problems();
    ASSERT_EQ(problems.size(), 2u) << log.All();
    EXPECT_NE(problems[0].find("row 0, column 0"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("row 0, column 2"), std::string::npos) << problems[1];
}

} // namespace
} // namespace wc
