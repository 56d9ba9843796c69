// The shuffle: the plain pieces dealt out again with one move prepared, and the reshuffle that stops when no
// shuffle can help.
#include "refill_fixture.h"
#include "tests/support/log_capture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace wc {
namespace {

using Lines = std::vector<std::string>;

class ShuffleTest : public testing::RefillFixture {
protected:
    std::string Colours() {
        std::string all;
        for (const std::string& row : Rows())
            all += row;
        std::sort(all.begin(), all.end());
        return all;
    }
    // Runs the reshuffle; answers how many shuffles it ran, or -1 when it did not end.
    int Reshuffle() {
        const engine::RoutineHandle running =
            world.StartRoutine(board().Object(), board().ShuffleUntilGoodMove(nullptr));
        int shuffles = 0;
        bool was = false;
        for (int frame = 0; frame < 3000 && running.IsRunning(); ++frame) {
            if (board().isShuffling() && !was) ++shuffles;
            was = board().isShuffling();
            Steps(1);
        }
        return running.IsRunning() ? -1 : shuffles;
    }
};

TEST_F(ShuffleTest, TheDealKeepsEveryColourAndLeavesAMoveWithThreeOfAColour) {
    // Three blue pieces and no other colour three times: only the prepared move can make a line.
    Draw({"BOP", "GBR", "YOB"});
    engine::GameObject& scrambler = world.CreateObject("Scrambler", &board().Object());
    const std::string colours = Colours();
    for (int shuffle = 0; shuffle < 4; ++shuffle) {
        scrambler.SetActive(true);
        const engine::RoutineHandle running = world.StartRoutine(board().Object(), board().ShuffleBoard());
        EXPECT_TRUE(board().isShuffling());
        ASSERT_GT(StepsUntil([&] { return !running.IsRunning(); }, 600), 0);
        EXPECT_FALSE(board().isShuffling());
        EXPECT_FALSE(scrambler.ActiveSelf());
        EXPECT_EQ(Colours(), colours);
        EXPECT_TRUE(board().ShufflePreparedMove());
        EXPECT_TRUE(board().IsThereGoodMove()) << ::testing::PrintToString(Rows());
        EXPECT_TRUE(AllAtRest()) << "every piece flew back to its new cell";
    }
}

TEST_F(ShuffleTest, OnlyPlainPiecesAreShuffledAndNetsStayWithTheirCells) {
    Draw({"BjB", "OBj", "PGR"});
    At(0, 0).SetUpperTile(UpperTileType::WIRE_LOCK);
    Tile* jam = At(0, 1).GetTile();
    ASSERT_GT(Run(board().ShuffleBoard()), 0);
    EXPECT_EQ(At(0, 1).GetTile(), jam);
    EXPECT_TRUE(At(1, 2).GetTile()->IsJam());
    EXPECT_TRUE(At(0, 0).HasNetLock());
    EXPECT_EQ(Colours(), "??BBBGOPR");
}

TEST_F(ShuffleTest, APieceThatLeavesItsCellDuringTheDealsPauseIsLeftOutOfTheFlights) {
    Draw({"BOP", "GBR", "YOB"});
    const engine::RoutineHandle running = world.StartRoutine(board().Object(), board().ShuffleBoard());
    // The deal comes after the shuffle's first half-second pause, and the pieces fly half a second after it.
    constexpr double DEALT_AT_SECONDS = 0.5;
    constexpr double FLIGHT_AT_SECONDS = 1.0;
    const double started = world.Time().time;
    ASSERT_GT(StepsUntil([&] { return world.Time().time - started > DEALT_AT_SECONDS + 0.05; }), 0);
    ASSERT_LT(world.Time().time - started, FLIGHT_AT_SECONDS);
    ASSERT_TRUE(board().isShuffling()) << "dealt, and pausing before the pieces fly";
    // The top two rows go: at most three of their cells hold the prepared move, the rest were dealt at random.
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col) {
            Tile* taken = At(row, col).GetTile();
            ASSERT_NE(taken, nullptr);
            At(row, col).SetTile(nullptr);
            SimplePool::Despawn(taken->Object());
        }
    ASSERT_GT(StepsUntil([&] { return !running.IsRunning(); }, 600), 0);
    EXPECT_EQ(std::ranges::count(Colours(), '_'), 6) << "the cells stay empty";
    EXPECT_TRUE(AllAtRest()) << "the other pieces flew to their new cells";
}

TEST_F(ShuffleTest, TheReshuffleStopsAtAGoodMoveAtAShuffleThatPreparedNoneOrAfterItsLastRound) {
    struct Case {
        const char* what;
        Lines board;
        bool netted;
        int shuffles;
    };
    const std::vector<Case> cases{
        {"a board with a good move is not shuffled", {"BBOB", "OPGR"}, false, 0},
        {"no colour three times: no arrangement has a move, one shuffle and no more", {"BOP", "GRY", "BOP"}, false, 1},
        {"every cell netted: the prepared move can never be made",
         {"BOP", "GBR", "YOB"},
         true,
         Board::MAX_SHUFFLE_ROUNDS},
    };
    for (const Case& k : cases) {
        Draw(k.board);
        if (k.netted)
            for (int r = 0; r < board().Height(); ++r)
                for (int c = 0; c < board().Width(); ++c)
                    At(r, c).SetUpperTile(UpperTileType::WIRE_LOCK);
        const std::string colours = Colours();
        testing::LogCapture log;
        EXPECT_EQ(Reshuffle(), k.shuffles) << k.what;
        EXPECT_EQ(Colours(), colours) << k.what;
        if (k.shuffles > 0) EXPECT_FALSE(log.All().empty()) << k.what << ": the reshuffle says why it stopped";
    }
}

} // namespace
} // namespace wc
