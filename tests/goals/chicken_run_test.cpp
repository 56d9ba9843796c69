// Chicken levels with the game's own chicken mode: which chickens the grass leads to a house and by which way, the
// run itself (one chicken at a time, row by row, trampling what a blast would destroy), the chick that flies to the
// big slot, when the board may stop reshuffling, and the win over the whole board.
#include "board/cell_types.h"
#include "board/chicken.h"
#include "engine/animator.h"
#include "goals/chicken_mode.h"
#include "goals/chicken_run.h"
#include "mode_fixture.h"
#include "scenes/chicken_templates.h"

#include <algorithm>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace wc {
namespace {

using Path = std::vector<BoardPosition>;

constexpr int FRAMES_A_SECOND = 60;
constexpr int OWN_COLOURS = 100; // from here on every filler piece has a colour no other piece has

class ChickenRunTest : public testing::ModeFixture {
protected:
    explicit ChickenRunTest(bool playtest = false) : ModeFixture(playtest) {
        m_TileLook.m_ChickenTemplate = ChickenTemplate();
    }

    // A chicken level of these rows, drawn as the board fixture draws them and more: 'C' a chicken, 'H' a house,
    // '.' a piece of a colour of its own (it matches nothing, however the pieces fall), on plain floors; on grass ','
    // a piece of a colour of its own, '-' no piece, 'j' jam, '|' and '=' striped pieces that sweep their column and
    // their row, 'b' a candy bag, 'z' a Cheshire and 'K' a chicken. Play starts unless `start` is false.
    void Run(const std::vector<std::string>& rows, int target = 1, int moves = 10, bool start = false) {
        std::vector<std::string> plain = rows;
        for (std::string& row : plain)
            for (char& mark : row)
                if (std::string("BOPGRY#").find(mark) == std::string::npos) mark = '.';
        LevelTarget level = Target(LevelTargetType::CHICKEN_RUN, moves);
        level.m_Fairies = target;
        Play(level, plain, false);
        for (int r = 0; r < int(rows.size()); ++r)
            for (int c = 0; c < int(rows[std::size_t(r)].size()); ++c) {
                const char mark = rows[std::size_t(r)][std::size_t(c)];
                Cell& cell = At(r, c);
                if (std::string(",-jbz|=K").find(mark) != std::string::npos) cell.SetCell(CellType::CELL_CHICKEN_PATH);
                Tile* piece = cell.GetTile();
                const auto kind = [&](TileType type, int colour) { piece->SetTile(type, colour); };
                const int own = OWN_COLOURS + r * int(rows[0].size()) + c;
                switch (mark) {
                case '.':
                case ',':
                    kind(TileType::COLOR, own);
                    break;
                case '-':
                    SimplePool::Despawn(piece->Object());
                    cell.SetTile(nullptr);
                    break;
                case 'C':
                case 'K':
                    kind(TileType::CHICKEN, 0);
                    break;
                case 'H':
                    kind(TileType::CHICKEN_TARGET, 0);
                    break;
                case 'j':
                    kind(TileType::JAM, 0);
                    break;
                case '|':
                    kind(TileType::VERTICAL, own);
                    break;
                case '=':
                    kind(TileType::HORIZONAL, own);
                    break;
                case 'b':
                    kind(TileType::CANDYBAG, 0);
                    break;
                case 'z':
                    kind(TileType::CHESIRE, 5);
                    break;
                default:
                    break;
                }
            }
        if (start) board().StartPlay();
        Steps(1);
    }
    ChickenMode& Mode() { return *dynamic_cast<ChickenMode*>(m_Mission->Mode()); }
    TileType KindAt(int row, int col) {
        const Tile* piece = At(row, col).GetTile();
        return piece ? piece->Type() : TileType::NONE;
    }
    engine::RoutineHandle Release() { return world.StartRoutine(board().Object(), coReleaseChicken(board())); }
    int BigSlotCount() { return Box().Order(0)->GetNumber(); }
};

struct SearchCase {
    const char* name;
    std::vector<std::string> rows;
    BoardPosition chicken;
    Path path; // empty: no house can be reached
};

TEST_F(ChickenRunTest, AChickenReachesTheFirstHouseHerGrassLeadsToAndTakesTheWayTheSearchFound) {
    const std::vector<SearchCase> cases = {
        {"next to her house", {"CH"}, {0, 0}, {{0, 1}}},
        {"along grass to a house on a plain floor", {"C,-H"}, {0, 0}, {{0, 3}, {0, 2}, {0, 1}}},
        {"round a corner", {"C..", ",,,", "..H"}, {0, 0}, {{2, 2}, {1, 2}, {1, 1}, {1, 0}}},
        {"no grass and no house beside her", {"C.H"}, {0, 0}, {}},
        {"grass only diagonally", {"C.H", ".,."}, {0, 0}, {}},
        {"a hole across the grass", {"C,#,H"}, {0, 0}, {}},
        {"plain floor across the grass", {"C,.,H"}, {0, 0}, {}},
        {"of two houses, the one found first: left before right", {"H,C,H"}, {0, 2}, {{0, 0}, {0, 1}}},
        {"of two houses, up before down", {"..H..", "..,..", "..C..", "..,..", "..H.."}, {2, 2}, {{0, 2}, {1, 2}}},
        {"the nearest house, not the first in scan order", {"H,,,C,H"}, {0, 4}, {{0, 6}, {0, 5}}},
        {"a board one cell wide", {"C", ",", ",", "-", "H"}, {0, 0}, {{4, 0}, {3, 0}, {2, 0}, {1, 0}}},
        {"a row of grass with no house", {",,C"}, {0, 2}, {}},
        {"a board wider than nine cells",
         {"C,,,,,,,,,,H"},
         {0, 0},
         {{0, 11}, {0, 10}, {0, 9}, {0, 8}, {0, 7}, {0, 6}, {0, 5}, {0, 4}, {0, 3}, {0, 2}, {0, 1}}},
        {"from the bottom right corner of a board three wide",
         {"H..", ",,,", "..C"},
         {2, 2},
         {{0, 0}, {1, 0}, {1, 1}, {1, 2}}},
    };
    for (const SearchCase& c : cases) {
        Run(c.rows);
        EXPECT_EQ(IsChickenCouldReachTarget(board(), c.chicken.row(), c.chicken.col()), !c.path.empty()) << c.name;
        EXPECT_EQ(ChickenPathToTarget(board(), c.chicken.row(), c.chicken.col()), c.path) << c.name;
    }
}

TEST_F(ChickenRunTest, AChickenNextToHerHouseSetsOffHopsInAndHerChickFliesToTheBigSlot) {
    Run({"..", "CH"});
    Tile& hen = *At(1, 0).GetTile();
    ASSERT_NE(hen.GetChicken(), nullptr);
    const engine::RoutineHandle run = Release();
    EXPECT_EQ(At(1, 0).GetTile(), nullptr) << "she leaves her cell at once";
    EXPECT_EQ(hen.GetChicken()->m_Animator.Get()->CurrentState(), "Run");
    const int released = StepsUntil([&] { return Mode().LogicCracked() == 1; });
    EXPECT_NEAR(released, FRAMES_A_SECOND, 2) << "half a second to set off, half a second to hop in";
    EXPECT_FALSE(hen.Object().ActiveSelf()) << "she is back in the pool";
    EXPECT_EQ(KindAt(1, 1), TileType::CHICKEN_TARGET) << "the house stays";
    EXPECT_EQ(board().FishFlying(), 1) << "her chick is in the air";
    EXPECT_EQ(BigSlotCount(), 1);

    EXPECT_GT(StepsUntil([&] { return board().FishFlying() == 0; }), 0);
    Steps(1);
    EXPECT_EQ(Mode().Cracked(), 1);
    EXPECT_EQ(BigSlotCount(), 0);
    EXPECT_EQ(Mode().Object().FindInSubtree("Figure")->GetComponent<engine::Animator>()->CurrentState(), "Win")
        << "the big hen cheers her in";
    EXPECT_GT(StepsUntil([&] { return !run.IsRunning(); }), 0);
    EXPECT_EQ(KindAt(1, 0), TileType::COLOR) << "the refill has filled her cell from above";
}

TEST_F(ChickenRunTest, SheHeadsEachWaySheStepsAndTramplesOnlyWhatABlastWouldDestroy) {
    Run({"Cj|", "..b", "H-z"});
    engine::Animator& view = *At(0, 0).GetTile()->GetChicken()->m_Animator.Get();
    Release();
    std::vector<int> ways;
    StepsUntil([&] {
        const int way = int(view.GetFloat("Direction"));
        if (way != 0 && (ways.empty() || ways.back() != way)) ways.push_back(way);
        return Mode().LogicCracked() == 1;
    });
    // Her way, from her first step: right over the jam and the striped piece, down past the candy bag and the
    // Cheshire, left over the empty grass, and in.
    EXPECT_EQ(ways, (std::vector<int>{Chicken::RIGHT, Chicken::DOWN, Chicken::LEFT}));
    EXPECT_EQ(KindAt(0, 1), TileType::NONE) << "the jam went as she stepped on it";
    EXPECT_EQ(KindAt(0, 2), TileType::NONE) << "so did the striped piece";
    EXPECT_EQ(KindAt(1, 2), TileType::CANDYBAG) << "a candy bag is passed over, even by the striped piece's sweep";
    EXPECT_EQ(KindAt(2, 2), TileType::CHESIRE) << "so is a Cheshire";
}

TEST_F(ChickenRunTest, TwoChickensThatCanReachAHouseRunOneAtATimeInRowMajorOrder) {
    // By columns the one at (2, 0) would come first; by rows the one at (0, 3) does.
    Run({".,,C", ".H..", "C,..", "...."}, 2);
    const engine::RoutineHandle run = Release();
    EXPECT_NE(KindAt(0, 3), TileType::CHICKEN) << "the first sets off at once";
    EXPECT_EQ(KindAt(2, 0), TileType::CHICKEN);
    int frame = 0, firstHome = -1, secondOff = -1, secondHome = -1;
    StepsUntil([&] {
        ++frame;
        if (firstHome < 0 && Mode().LogicCracked() == 1) firstHome = frame;
        if (secondOff < 0 && KindAt(2, 0) != TileType::CHICKEN) secondOff = frame;
        if (secondHome < 0 && Mode().LogicCracked() == 2) secondHome = frame;
        return !run.IsRunning();
    });
    // Setting off, two steps of grass and the hop in; then setting off, one step and the hop in.
    EXPECT_NEAR(firstHome, FRAMES_A_SECOND * 1.4, 2);
    EXPECT_EQ(secondOff, firstHome) << "the second sets off as the first gets in, not before";
    EXPECT_NEAR(secondHome - secondOff, FRAMES_A_SECOND * 1.2, 2);
}

TEST_F(ChickenRunTest, AChickenThatTheRunOpensAWayForRunsInTheNextScanOfTheSameRun) {
    // The first chicken is shut off; the second tramples the striped piece, whose sweep lays row 1 with grass.
    Run({"C.H", "..=", "..C"}, 2);
    const engine::RoutineHandle run = Release();
    ASSERT_EQ(KindAt(0, 0), TileType::CHICKEN);
    ASSERT_GT(StepsUntil([&] { return Mode().LogicCracked() == 1; }), 0);
    EXPECT_EQ(KindAt(0, 0), TileType::CHICKEN) << "her turn in this scan has passed";
    EXPECT_EQ(At(1, 0).cellType(), CellType::CELL_CHICKEN_PATH);
    EXPECT_GT(StepsUntil([&] { return Mode().LogicCracked() == 2; }), 0) << "the next scan finds her";
    EXPECT_GT(StepsUntil([&] { return !run.IsRunning(); }), 0);
    EXPECT_TRUE(m_Mission->IsMissionComplete());
}

struct StopCase {
    const char* name;
    std::vector<std::string> rows;
    int target;
    bool stops;    // the board stops reshuffling
    bool complete; // the level is won
};

// Each case on a board of its own: the board never lets go of its stop.
class ChickenStopTest : public ChickenRunTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(ChickenStopTest, TheBoardStopsReshufflingOnlyOnceEnoughChickensAreInAndNoneIsLeftShutOff) {
    const StopCase& c = GetParam();
    Run(c.rows, c.target);
    const engine::RoutineHandle run = Release();
    ASSERT_GT(StepsUntil([&] { return !run.IsRunning(); }), 0);
    EXPECT_EQ(board().LogicEnded(), c.stops);
    EXPECT_EQ(m_Mission->IsMissionComplete(), c.complete);
}

INSTANTIATE_TEST_SUITE_P(Cases, ChickenStopTest,
                         ::testing::Values(StopCase{"OneAskedForOneInNoneLeft", {"CH.."}, 1, true, true},
                                           // Stopped here, the board could be left with no move to free her.
                                           StopCase{"OneAskedForOneInOneShutOff", {"CH.C"}, 1, false, false},
                                           // The count only stops the reshuffles: the win is judged over the board.
                                           StopCase{"TwoAskedForTheOnlyOneIn", {"CH.."}, 2, false, true},
                                           StopCase{"OneAskedForBothCanGo", {"CH.", "...", "C,H"}, 1, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChickenRunTest, TheLevelIsWonByTheMoveThatBringsTheLastChickenHome) {
    // The blue at (1, 3) swaps up for the orange: the blues of row 0 lay the grass from the first chicken to her
    // house. The red at (3, 3) swaps down: the reds of row 4 do the same for the second. One chicken is asked for.
    Run({"CBBOH", "...B.", ".....", "...R.", "CRR.H"}, 1, 10, true);
    ASSERT_FALSE(m_Mission->IsMissionComplete());
    world.StartRoutine(board().Object(), board().SwapCell(At(1, 3), At(0, 3)));
    ASSERT_GT(StepsUntil([&] { return board().CanMove(); }), 0);
    EXPECT_EQ(Mode().LogicCracked(), 1);
    EXPECT_EQ(KindAt(0, 4), TileType::CHICKEN_TARGET);
    EXPECT_EQ(KindAt(4, 0), TileType::CHICKEN);
    EXPECT_FALSE(board().LogicEnded()) << "the second chicken is still shut off";
    EXPECT_GT(StepsUntil([&] { return board().FishFlying() == 0; }), 0);
    Steps(2);
    EXPECT_FALSE(board().LevelResult().has_value());

    world.StartRoutine(board().Object(), board().SwapCell(At(3, 3), At(4, 3)));
    ASSERT_GT(StepsUntil([&] { return board().CanMove(); }), 0);
    EXPECT_EQ(Mode().LogicCracked(), 2);
    EXPECT_EQ(m_Mission->GetMovesLeft(), 8);
    EXPECT_TRUE(board().LogicEnded());
    EXPECT_FALSE(board().LevelResult().has_value()) << "not while her chick is in the air";
    EXPECT_GT(StepsUntil([&] { return board().LevelResult().has_value(); }), 0);
    EXPECT_EQ(board().LevelResult(), std::optional<bool>(true));
    EXPECT_EQ(Mode().Cracked(), 2);
}

TEST_F(ChickenRunTest, ABoosterReshufflesABoardWithNoGoodMoveEvenOnceTheChickenGoalIsMet) {
    // No swap lines up three blues; a shuffle can.
    Run({"CH..", "BB..", "....", "...B"});
    ASSERT_FALSE(board().IsThereGoodMove());
    board().OnBoosterSelecte(int(BoosterType::BOOSTER_SINGLE));
    const engine::RoutineHandle use = world.StartRoutine(board().Object(), board().OnUseBoost(At(2, 2)));
    ASSERT_GT(StepsUntil([&] { return !use.IsRunning(); }, 1200), 0);
    EXPECT_EQ(Mode().LogicCracked(), 1);
    EXPECT_TRUE(board().LogicEnded());
    EXPECT_TRUE(board().IsThereGoodMove()) << "the booster's own reshuffles stop only at a good move or the last move";
}

TEST_F(ChickenRunTest, TheBigHenDroopsAtALossAndIsLostFollowsInTheNextFrame) {
    // The one move lines up three blues in row 1; the grass it lays leads to no house.
    Run({"C..H", "BBO.", "..B."}, 1, 1, true);
    world.StartRoutine(board().Object(), board().SwapCell(At(1, 2), At(2, 2)));
    ASSERT_GT(StepsUntil([&] { return board().LevelResult().has_value(); }), 0);
    ASSERT_EQ(board().LevelResult(), std::optional<bool>(false));
    const engine::Animator& hen = *Mode().Object().FindInSubtree("Figure")->GetComponent<engine::Animator>();
    EXPECT_EQ(hen.CurrentState(), "Lose");
    EXPECT_FALSE(hen.GetBool("IsLost")) << "not in the frame the level was lost";
    Steps(1);
    EXPECT_TRUE(hen.GetBool("IsLost"));
}

class ChickenPlaytestTest : public ChickenRunTest {
protected:
    ChickenPlaytestTest() : ChickenRunTest(true) {}
};

TEST_F(ChickenPlaytestTest, APlayTestRunsTheChickenHomeWithoutFiringHerAnimations) {
    Run({"..", "C,", ".H"});
    const engine::Animator& view = *At(1, 0).GetTile()->GetChicken()->m_Animator.Get();
    Release();
    std::vector<std::string> states;
    float way = 0;
    const int released = StepsUntil([&] {
        if (!view.CurrentState().empty()) states.push_back(view.CurrentState());
        way = view.GetFloat("Direction");
        return Mode().LogicCracked() == 1;
    });
    EXPECT_NEAR(released, FRAMES_A_SECOND * 1.2, 2) << "the walk keeps its pace";
    EXPECT_EQ(std::count(states.begin(), states.end(), "Run") + std::count(states.begin(), states.end(), "Finish"), 0);
    EXPECT_EQ(way, float(Chicken::RIGHT));
    Steps(2);
    EXPECT_EQ(Mode().Cracked(), 1) << "her chick is in at once";
}

} // namespace
} // namespace wc
