// The play test's automatic player on boards drawn as rows of letters, with the game's own goal modes: the scan
// order, the combo rule, the ties, the goal's worth of a swap; and the dashboard's figures.
#include "board/board.h"
#include "board/tile.h"
#include "devtools/play_test.h"
#include "tests/goals/mode_fixture.h"

#include <array>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace wc {
namespace {

using Pair = std::array<int, 4>; // row, col of the cell scanned first, then of its neighbour

// A board of five colours on which no swap makes a line: each row steps one colour on, each column two.
const std::vector<std::string> NO_SWAP{"BOPGR", "PGRYB", "RYBOP", "BOPGR", "PGRYB"};
// Two swaps that make a line: at the bottom, (4,2) up with (3,2) lines up R R R in row 3 at the neighbour's cell
// only; at the top, (1,1) up with (0,1) lines up G G G in row 0.
const std::vector<std::string> TWO_SWAPS{"BOGGR", "PGRYB", "RYBOP", "BOPRR", "PGRYB"};

class AutoplayTest : public testing::ModeFixture {
protected:
    AutoplayTest() : ModeFixture(true) {}

    // A level of that mode with a goal to serve: an order of ten blue pieces, or ten cookies.
    void Play(LevelTargetType mode, const std::vector<std::string>& rows) {
        LevelTarget target = Target(mode, 25);
        target.m_TypeNeed = {0};
        target.m_Quantity = {10};
        target.m_Cookie = 10;
        ModeFixture::Play(target, rows);
        Steps(30); // the orders are taken up
    }
    void MakeKind(int row, int col, TileType kind) {
        Tile& tile = *At(row, col).GetTile();
        tile.SetTile(kind, kind == TileType::BOMB ? 0 : tile.Color());
    }
    std::optional<Pair> Chosen() {
        const auto swap = ChooseAutoplaySwap(board());
        if (!swap) return std::nullopt;
        return Pair{swap->first->Position().row(), swap->first->Position().col(), swap->second->Position().row(),
                    swap->second->Position().col()};
    }
};

TEST_F(AutoplayTest, TakesTheFirstComboOfTheScanFromTheBottomRowLeftToRightInTheOrderLeftUpRightDown) {
    struct Case {
        const char* what;
        std::vector<std::array<int, 2>> bombs, striped;
        Pair expected;
    };
    const std::vector<Case> cases{
        {"the lower of two bombs, though the other is further left", {{1, 1}, {3, 3}}, {}, {4, 3, 3, 3}},
        {"of two bombs in one row, the left one", {{2, 3}, {2, 1}}, {}, {3, 1, 2, 1}},
        {"up before right: two striped pieces beside one", {}, {{4, 1}, {3, 1}, {4, 2}}, {4, 1, 3, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Play(LevelTargetType::ORDER, NO_SWAP);
        for (const auto& [row, col] : c.bombs)
            MakeKind(row, col, TileType::BOMB);
        for (const auto& [row, col] : c.striped)
            MakeKind(row, col, TileType::VERTICAL);
        EXPECT_EQ(Chosen(), c.expected);
    }
}

TEST_F(AutoplayTest, RanksLineSwapsByTheGoalsWorthAndKeepsTheFirstOfEquals) {
    struct Case {
        const char* what;
        LevelTargetType mode;
        std::vector<std::array<int, 2>> cookies;
        std::optional<std::array<int, 2>> bomb;
        std::optional<Pair> expected;
    };
    const std::vector<Case> cases{
        {"worth nothing to orders: the first found, made at the neighbour's cell only",
         LevelTargetType::ORDER,
         {},
         std::nullopt,
         Pair{4, 2, 3, 2}},
        {"a later swap over more cookies wins",
         LevelTargetType::COOKIE,
         {{0, 1}, {0, 2}, {0, 3}},
         std::nullopt,
         Pair{1, 1, 0, 1}},
        {"as many cookies under each: the first found stays",
         LevelTargetType::COOKIE,
         {{0, 1}, {0, 2}, {0, 3}, {3, 2}, {3, 3}, {3, 4}},
         std::nullopt,
         Pair{4, 2, 3, 2}},
        {"a combo found later beats a line over cookies",
         LevelTargetType::COOKIE,
         {{3, 2}, {3, 3}, {3, 4}},
         std::array<int, 2>{0, 4},
         Pair{1, 4, 0, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Play(c.mode, TWO_SWAPS);
        for (const auto& [row, col] : c.cookies)
            At(row, col).SetCell(CellType::CELL_COOKIE);
        if (c.bomb) MakeKind((*c.bomb)[0], (*c.bomb)[1], TileType::BOMB);
        EXPECT_EQ(Chosen(), c.expected);
    }
}

TEST_F(AutoplayTest, PassesOverPiecesThePlayerCannotSwap) {
    // The only swap of the bottom moves a netted piece: the player cannot make it, nor does the automatic player.
    Play(LevelTargetType::ORDER, {"BOPGR", "PGRYB", "RYBOP", "BOPRR", "PGRYB"});
    ASSERT_EQ(Chosen(), (Pair{4, 2, 3, 2}));
    At(4, 2).SetUpperTile(UpperTileType::WIRE_LOCK);
    EXPECT_EQ(Chosen(), std::nullopt);
}

TEST_F(AutoplayTest, ABoardWithNoSwapSpendsTheWholeRunAtOnceWithoutMovingAPiece) {
    Play(LevelTargetType::ORDER, NO_SWAP);
    const int movesLeft = m_Mission->GetMovesLeft();
    ASSERT_FALSE(m_Mission->IsMissionComplete());
    TestResult result;
    const engine::RoutineHandle run = world.StartRoutine(board().Object(), AutoplayUntilWin(board(), result));
    EXPECT_FALSE(run.IsRunning()); // it never waited
    EXPECT_EQ(result.moves, AUTOPLAY_MAX_MOVES);
    EXPECT_EQ(result.score, 0);
    EXPECT_FALSE(result.completed);
    EXPECT_EQ(m_Mission->GetMovesLeft(), movesLeft);
}

TEST(PlaytestStats, TheDashboardShowsRunsFewestMostAndTheAverageRoundedDown) {
    struct Case {
        std::vector<int> runs;
        std::string text;
    };
    const std::vector<Case> cases{
        {{}, "RUN: 0\r\nMoves min: 100\r\nMoves max: 0\r\nMoves average: 0\r\n"},
        {{12}, "RUN: 1\r\nMoves min: 12\r\nMoves max: 12\r\nMoves average: 12\r\n"},
        {{12, 15, 9}, "RUN: 3\r\nMoves min: 9\r\nMoves max: 15\r\nMoves average: 12\r\n"},
        {{10, 11}, "RUN: 2\r\nMoves min: 10\r\nMoves max: 11\r\nMoves average: 10\r\n"},
        {{100, 100}, "RUN: 2\r\nMoves min: 100\r\nMoves max: 100\r\nMoves average: 100\r\n"},
    };
    for (const Case& c : cases) {
        PlaytestStats stats;
        for (const int moves : c.runs)
            stats.Add(moves);
        EXPECT_EQ(stats.Text(), c.text);
    }
}

} // namespace
} // namespace wc
