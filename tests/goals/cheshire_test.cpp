// The Cheshire sub-mode with the game's own cat and order card: the four colours she asks for, the countdown that
// sets a Cheshire off at the end of a move and starts the sub-mode a moment after it lands, the countdowns held while
// she is on, what her order takes, how she finishes (even when her finish never reaches its end) and where the goal
// pieces go before, during and after.
#include "core/score_config.h"
#include "goals/cheshire.h"
#include "goals/cheshire_explode.h"
#include "goals/cheshire_mode.h"
#include "goals/cheshire_order.h"
#include "goals/guest_mode.h"
#include "mode_fixture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace wc {
namespace {

using Pairs = std::vector<std::pair<int, int>>;

constexpr int FRAMES_A_SECOND = 60;
constexpr float ORDER_DELAY_SECONDS = 0.57f;
constexpr float LANDING_PAUSE_SECONDS = 0.2f;

class CheshireTest : public testing::ModeFixture {
protected:
    // An order level for three blues on these rows, with a Cheshire counting `countdown` where a 'z' stands.
    void Level(const std::vector<std::string>& rows, int countdown = 1) {
        std::vector<std::string> plain = rows;
        for (std::string& row : plain)
            for (char& mark : row)
                if (mark == 'z') mark = '.';
        LevelTarget target = Target(LevelTargetType::ORDER, 10);
        target.m_TypeNeed = {0};
        target.m_Quantity = {3};
        Play(target, plain);
        for (int r = 0; r < int(rows.size()); ++r)
            for (int c = 0; c < int(rows[std::size_t(r)].size()); ++c)
                if (rows[std::size_t(r)][std::size_t(c)] == 'z')
                    At(r, c).GetTile()->SetTile(TileType::CHESIRE, countdown);
        Steps(int(GuestMode::SET_UP_SECONDS * FRAMES_A_SECOND) + 2);
    }
    CheshireMode& Mode() { return *dynamic_cast<CheshireMode*>(m_Goals.m_CheshireMode.Get()); }
    CheshireOrder& Order() { return *Mode().GetOrder(); }
    // Switches the sub-mode on and waits until its order is set.
    void Enter() {
        m_Mission->EnterCheshrieMode();
        Steps(int(ORDER_DELAY_SECONDS * FRAMES_A_SECOND) + 2);
        ASSERT_GT(Order().GetQuantity(), 0);
    }
    struct Reservation {
        bool taken = false;
        int slot = -1;
        bool cheshire = false;
        glm::vec3 target{0};
    };
    Reservation Reserve(TileType type, int color) {
        Reservation r;
        r.taken = m_Mission->WillBeEarn(type, color, r.target, r.slot, r.cheshire);
        return r;
    }
    bool Deliver(TileType type, int color, const Reservation& r) {
        return m_Mission->OnTileEarn(type, color, r.slot, r.cheshire);
    }
    // Fills the order with the first of its colours.
    void FillOrder() {
        const int colour = Order().GetColors()[0];
        while (Order().GetRealQuantity() > 0) {
            const Reservation r = Reserve(TileType::COLOR, colour);
            ASSERT_TRUE(r.taken && r.cheshire);
            EXPECT_TRUE(Deliver(TileType::COLOR, colour, r));
        }
    }
};

// The sample board from the top left: a move for the bottom row (the green at (4, 2) and the red at (4, 3) change
// places for a line of three reds), with nothing else in line before or after.
const std::vector<std::string> BOARD{
    "BOPGR", //
    "OzGRB", //
    "PGRBO", //
    "GRBOP", //
    "RRGRY", //
};

TEST_F(CheshireTest, TheFourCommonestColoursInTheOrderTheExchangeSortLeaves) {
    struct Case {
        std::vector<std::string> rows;
        std::array<int, 4> colours;
    };
    const std::vector<Case> cases{
        // Counts 10, 4, 10, 2, 7, 7 for blue, orange, purple, green, red, yellow.
        {{"BBBBBBBB", "BBPPPPPP", "PPPPOOOO", "GGRRRRRR", "RYYYYYYY"}, {0, 2, 4, 5}},
        // Counts 3, 5, 3, 5, 0, 0: the ties come out as the exchanges leave them, not in colour order.
        {{"BBBO", "OOOO", "PPPG", "GGGG"}, {1, 3, 2, 0}},
    };
    for (const Case& c : cases) {
        Draw(c.rows);
        EXPECT_EQ(board().GetTheMostColorInBoard(), c.colours) << c.rows[0];
    }
}

TEST_F(CheshireTest, ACheshireAtOneCountsDownAtTheSwapExplodesAtTheMovesEndAndTheSubModeStartsAfterItLands) {
    Level(BOARD, 1);
    Tile& cat = *At(1, 1).GetTile();
    ASSERT_TRUE(cat.IsChesire());
    const engine::Handle<Tile> piece = cat.HandleOf(&cat);

    world.StartRoutine(board().Object(), board().SwapCell(At(4, 2), At(4, 3)));
    ASSERT_GT(StepsUntil([&] { return piece->Color() == 0; }), 0);
    EXPECT_FALSE(piece->IsFlying()) << "counted down right after the slide, it waits for the end of the move";

    ASSERT_GT(StepsUntil([&] { return piece->IsFlying(); }), 0);
    EXPECT_FALSE(board().CanMove()) << "it sets off within the move";
    EXPECT_EQ(board().FishFlying(), 1);

    const auto landed = [&] {
        const glm::vec3 at = piece->Object().Position();
        return std::abs(at.x - CHESHIRE_FLIGHT_TARGET.x) < 1e-3f && std::abs(at.y - CHESHIRE_FLIGHT_TARGET.y) < 1e-3f;
    };
    ASSERT_GT(StepsUntil(landed), 0);
    EXPECT_FALSE(m_Mission->IsInChesireMode());
    const int pause = StepsUntil([&] { return m_Mission->IsInChesireMode(); });
    EXPECT_NEAR(pause, LANDING_PAUSE_SECONDS * FRAMES_A_SECOND, 1);
    EXPECT_TRUE(Mode().Object().ActiveSelf());
    EXPECT_TRUE(At(1, 1).GetTile() == nullptr || !At(1, 1).GetTile()->IsChesire()) << "its cell is left to the refill";

    // The order comes 0.57 s later, in the board's four commonest colours, for 15 to 19 pieces.
    EXPECT_EQ(Order().GetQuantity(), 0);
    Steps(int(ORDER_DELAY_SECONDS * FRAMES_A_SECOND) + 2);
    EXPECT_EQ(Order().GetColors(), board().GetTheMostColorInBoard());
    EXPECT_GE(Order().GetQuantity(), 15);
    EXPECT_LE(Order().GetQuantity(), 19);
    EXPECT_TRUE(Order().Object().ActiveSelf());
}

TEST_F(CheshireTest, CountdownsHoldWhileTheSubModeIsOnAndGoOnOnceItIsOver) {
    Level(BOARD, 3);
    Tile& cat = *At(1, 1).GetTile();
    Enter();
    world.StartRoutine(board().Object(), board().SwapCell(At(4, 2), At(4, 3)));
    ASSERT_GT(StepsUntil([&] { return board().CanMove(); }), 0);
    EXPECT_EQ(cat.Color(), 3);

    m_Mission->ExitCheshrieMode();
    world.StartRoutine(board().Object(), board().SwapCell(At(4, 3), At(4, 2)));
    ASSERT_GT(StepsUntil([&] { return board().CanMove(); }), 0);
    EXPECT_EQ(cat.Color(), 2);
}

TEST_F(CheshireTest, OnlyPlainPiecesOfTheFourColoursAreTakenAndNothingScores) {
    Level(BOARD);
    Enter();
    const std::array<int, 4> colours = Order().GetColors();
    const int asked = Order().GetQuantity();
    EXPECT_FALSE(Reserve(TileType::VERTICAL, colours[0]).taken) << "a striped piece of an ordered colour";
    EXPECT_FALSE(Reserve(TileType::WRAPPED, colours[1]).taken);
    EXPECT_FALSE(Reserve(TileType::CHOCOLATE, 0).taken);
    int other = 0;
    while (std::find(colours.begin(), colours.end(), other) != colours.end())
        ++other;
    EXPECT_FALSE(Reserve(TileType::COLOR, other).taken) << "a colour she did not ask for";
    EXPECT_EQ(Order().GetRealQuantity(), asked);

    // A striped piece that explodes on the board flies nowhere and leaves the order as it was; what its sweep
    // takes from its column is of a colour she did not ask for.
    for (int row = 1; row < int(BOARD.size()); ++row)
        At(row, 0).GetTile()->SetTile(TileType::COLOR, other);
    Tile& striped = *At(0, 0).GetTile();
    striped.SetTile(TileType::VERTICAL, colours[0]);
    striped.StartExplode(false, glm::vec3(0), true, false);
    Steps(FRAMES_A_SECOND);
    EXPECT_EQ(Order().GetRealQuantity(), asked);
    EXPECT_EQ(Order().GetQuantity(), asked);

    const int score = m_Mission->GetScore();
    const Reservation plain = Reserve(TileType::COLOR, colours[3]);
    ASSERT_TRUE(plain.taken);
    EXPECT_TRUE(plain.cheshire);
    EXPECT_EQ(plain.slot, -1) << "a Cheshire reservation names no order slot";
    EXPECT_EQ(Order().GetRealQuantity(), asked - 1);
    EXPECT_EQ(Order().GetQuantity(), asked) << "still to arrive";
    EXPECT_TRUE(Deliver(TileType::COLOR, colours[3], plain));
    EXPECT_EQ(Order().GetQuantity(), asked - 1);
    EXPECT_EQ(m_Mission->GetScore(), score);
    EXPECT_EQ(Shown(), (Pairs{{0, 3}})) << "the level's own order is not asked meanwhile";
}

TEST_F(CheshireTest, AFilledOrderEndsWithTheCatsFinishAndThenTheLevelsOwnGoalTakesThePiecesAgain) {
    Level(BOARD);
    Enter();
    FillOrder();
    EXPECT_TRUE(Mode().IsCompleted());
    EXPECT_TRUE(m_Mission->IsInChesireMode()) << "until her finish has played";
    const int frames = StepsUntil([&] { return !m_Mission->IsInChesireMode(); }, 10 * FRAMES_A_SECOND);
    ASSERT_GT(frames, 0);
    EXPECT_LT(frames, int(Cheshire::FINISH_LIMIT_SECONDS * FRAMES_A_SECOND)) << "her own finish reaches its end";
    EXPECT_EQ(Mode().GetCheshire()->GetAnimator()->CurrentState(), Cheshire::ENDED_STATE);
    EXPECT_FALSE(Mode().Object().ActiveSelf());

    const int score = m_Mission->GetScore();
    const Reservation blue = Reserve(TileType::COLOR, 0);
    ASSERT_TRUE(blue.taken);
    EXPECT_FALSE(blue.cheshire);
    Deliver(TileType::COLOR, 0, blue);
    EXPECT_EQ(Shown(), (Pairs{{0, 2}}));
    EXPECT_EQ(m_Mission->GetScore(), score + ScoreConfig::ORDER);

    // She comes again for the next Cheshire, with a fresh order.
    Enter();
    EXPECT_FALSE(Mode().GetCheshire()->Finished());
    EXPECT_FALSE(Mode().IsCompleted());
}

TEST_F(CheshireTest, AFinishThatNeverReachesItsEndStillEndsTheSubMode) {
    Level(BOARD);
    Enter();
    // Her finish plays nothing, so her animator never gets to "Ended".
    Mode().GetCheshire()->GetAnimator()->AddState("Finish", {});
    FillOrder();
    const int frames = StepsUntil([&] { return !m_Mission->IsInChesireMode(); }, 10 * FRAMES_A_SECOND);
    ASSERT_GT(frames, 0);
    EXPECT_NEAR(frames, Cheshire::FINISH_LIMIT_SECONDS * FRAMES_A_SECOND, 2);
    EXPECT_NE(Mode().GetCheshire()->GetAnimator()->CurrentState(), Cheshire::ENDED_STATE);
    EXPECT_FALSE(Mode().Object().ActiveSelf());
}

TEST_F(CheshireTest, PiecesStillFlyingToAnOrderThatASecondCheshireReplacedDoNotKeepTheNewOneFromEnding) {
    Level(BOARD);
    Enter();
    const std::array<int, 4> colours = Order().GetColors();
    // Three pieces of her first order set off for her, and a second Cheshire lands before they arrive.
    int flying = 0;
    for (int row = 0; row < int(BOARD.size()) && flying < 3; ++row)
        for (int col = 0; col < int(BOARD[0].size()) && flying < 3; ++col) {
            Tile* tile = At(row, col).GetTile();
            if (!tile || !tile->IsColor() || std::find(colours.begin(), colours.end(), tile->Color()) == colours.end())
                continue;
            tile->StartExplode(false, glm::vec3(0), false, false);
            ++flying;
        }
    ASSERT_EQ(flying, 3);
    Steps(1);
    ASSERT_EQ(board().FishFlying(), 3);
    m_Mission->EnterCheshrieMode();
    Steps(int(ORDER_DELAY_SECONDS * FRAMES_A_SECOND) + 2);
    const int asked = Order().GetQuantity();
    ASSERT_EQ(Order().GetRealQuantity(), asked) << "the second order is fresh";
    ASSERT_GT(board().FishFlying(), 0) << "the first order's pieces are still on their way";

    ASSERT_GT(StepsUntil([&] { return board().FishFlying() == 0; }), 0);
    EXPECT_EQ(Order().GetQuantity(), asked) << "reserved by the order before, they count nowhere";
    EXPECT_EQ(Order().GetRealQuantity(), asked);
    FillOrder();
    EXPECT_TRUE(Mode().IsCompleted());
    EXPECT_GT(StepsUntil([&] { return !m_Mission->IsInChesireMode(); }, 10 * FRAMES_A_SECOND), 0);
}

TEST_F(CheshireTest, APieceReservedForTheCatThatArrivesAfterTheSubModeEndedCountsNowhere) {
    Level(BOARD);
    Enter();
    const int blue = Order().GetColors()[0];
    const Reservation late = Reserve(TileType::COLOR, blue);
    ASSERT_TRUE(late.taken && late.cheshire);
    const int asked = Order().GetQuantity();
    m_Mission->ExitCheshrieMode();
    const int score = m_Mission->GetScore();

    EXPECT_FALSE(Deliver(TileType::COLOR, blue, late));
    EXPECT_EQ(Order().GetQuantity(), asked) << "the cat's order is over";
    EXPECT_EQ(Shown(), (Pairs{{0, 3}})) << "nor does the level's order take it";
    EXPECT_EQ(m_Mission->GetScore(), score);
}

} // namespace
} // namespace wc
