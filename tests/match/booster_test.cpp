// The four in-level boosters used on a full 9 by 9 board of plain pieces with no line on it: what each clears and
// scores, the stock it takes, that it costs no move, its timing, and the pieces it leaves alone.
#include "core/game_manager.h"
#include "core/score_config.h"
#include "engine/camera.h"
#include "engine/world.h"
#include "tests/board/goal_board_fixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace wc {
namespace {

using enum TileType;
constexpr int SIZE = 9;
constexpr int PLAIN = ScoreConfig::COLOR_TILE;
constexpr BoardPosition AT{4, 4};

class BoosterTest : public testing::GoalBoardFixture {
protected:
    GameManager& Manager() { return *GameManager::Instance(); }
    // Arms the booster and uses it on the cell, to the end of its refill; answers the frames it took.
    int Use(BoosterType type, BoardPosition p, const std::function<void(int)>& eachFrame = {}) {
        board().OnBoosterSelecte(int(type));
        const engine::RoutineHandle use =
            world.StartRoutine(board().Object(), board().OnUseBoost(At(p.row(), p.col())));
        int frames = 0;
        while (use.IsRunning() && frames < 2400) {
            Steps(1);
            ++frames;
            if (eachFrame) eachFrame(frames);
        }
        return use.IsRunning() ? -1 : frames;
    }
    int Empty() {
        int n = 0;
        for (int r = 0; r < SIZE; ++r)
            for (int c = 0; c < SIZE; ++c)
                if (!At(r, c).GetTile()) ++n;
        return n;
    }
};

TEST_F(BoosterTest, EachBoosterClearsItsPiecesTakesOneFromTheStockAndCostsNoMove) {
    struct Case {
        const char* what;
        BoosterType type;
        TileType kind; // put on the cell first; NONE leaves the plain piece
        int struck;    // pieces taken off the board
        int score;
    };
    const std::vector<Case> cases{
        {"the hammer on a plain piece", BoosterType::BOOSTER_SINGLE, NONE, 1, PLAIN},
        {"the hammer on a spider", BoosterType::BOOSTER_SINGLE, SPIDER, 0, 0},
        {"the hammer on a Cheshire", BoosterType::BOOSTER_SINGLE, CHESIRE, 0, 0},
        {"the hammer on a fairy", BoosterType::BOOSTER_SINGLE, FAIRY, 0, 0},
        {"the row", BoosterType::BOOSTER_ROW, NONE, 9, 9 * PLAIN},
        {"the column", BoosterType::BOOSTER_COLUMN, NONE, 9, 9 * PLAIN},
        {"the hammer on a striped piece: its sweep too", BoosterType::BOOSTER_SINGLE, HORIZONAL, 9,
         ScoreConfig::STRIPPED_TILE + 8 * PLAIN},
    };
    for (const Case& k : cases) {
        // One swap makes a line: the purple at (5, 6) up to (4, 6) lines up three purples in row 4 from the struck
        // cell, so the move test, as at the level's start, leaves (4, 4) to (4, 6) marked as a formation's.
        Draw({
            "BPROGBPRO",
            "OGBPROGBP",
            "PROGBPROG",
            "GBPROGBPR",
            "ROGBPPOGB",
            "BPROGBPRO",
            "OGBPROGBP",
            "PROGBPROG",
            "GBPROGBPR",
        });
        Orders().wanted.clear();
        if (k.kind != NONE) At(AT.row(), AT.col()).GetTile()->SetTile(k.kind, 2);
        Manager().AddBoost(int(k.type), 2);
        const int stock = Manager().GetBoostLeft(int(k.type));
        const int moves = m_Mission->GetMovesLeft();
        // The use must not score a struck piece as part of the formation the move test tried.
        (void)board().IsThereGoodMove();
        // Until the first refill begins, the empty cells are the pieces taken and the score theirs alone.
        int empty = -1, scored = -1;
        const int score = Score();
        ASSERT_GT(Use(k.type, AT,
                      [&](int) {
                          if (empty < 0 && board().IsRefilling()) empty = Empty(), scored = Score() - score;
                      }),
                  0)
            << k.what;
        EXPECT_EQ(empty, k.struck) << k.what;
        EXPECT_EQ(scored, k.score) << k.what;
        EXPECT_EQ(Manager().GetBoostLeft(int(k.type)), stock - 1) << k.what;
        EXPECT_EQ(m_Mission->GetMovesLeft(), moves) << k.what;
        EXPECT_FALSE(board().IsBoardLockedDuringBoost()) << k.what;
        EXPECT_FALSE(board().IsBoostSelected()) << k.what;
        EXPECT_EQ(board().CurrentBoost(), BoosterType::BOOSTER_NONE) << k.what;
    }
}

TEST_F(BoosterTest, TheColourBoosterStrikesThePiecesOfTheColourAndNoCountThatMatchesIt) {
    DrawFullBoard();
    const int colour = At(AT.row(), AT.col()).GetTile()->Color();
    At(0, 0).GetTile()->SetTile(GIFT_BOX, colour); // hit points equal to the colour's number
    At(0, 1).GetTile()->SetTile(CHESIRE, colour);  // and a countdown
    At(8, 8).GetTile()->SetTile(WRAPPED, colour);
    int plain = 0;
    for (int r = 0; r < SIZE; ++r)
        for (int c = 0; c < SIZE; ++c)
            if (const Tile* t = At(r, c).GetTile(); t && t->IsColor() && t->Color() == colour) ++plain;
    Manager().AddBoost(int(BoosterType::BOOSTER_COLOR), 1);
    (void)board().IsThereGoodMove();
    // The wrapped piece blasts once, and its blast takes its neighbours at the board's corner not struck already.
    int neighbours = 0;
    for (const BoardPosition p : {BoardPosition(7, 7), BoardPosition(7, 8), BoardPosition(8, 7)})
        if (At(p.row(), p.col()).GetTile()->Color() != colour) ++neighbours;
    const int score = Score();
    int scored = -1;
    TileType box = NONE, cheshire = NONE;
    int boxHitPoints = -1;
    ASSERT_GT(Use(BoosterType::BOOSTER_COLOR, AT,
                  [&](int) {
                      if (scored >= 0 || !board().IsRefilling()) return;
                      scored = Score() - score;
                      box = KindAt(0, 0);
                      boxHitPoints = At(0, 0).GetTile()->Color();
                      cheshire = KindAt(0, 1);
                  }),
              0);
    EXPECT_EQ(box, GIFT_BOX);
    EXPECT_EQ(boxHitPoints, colour) << "not struck: its count is no colour";
    EXPECT_EQ(cheshire, CHESIRE);
    EXPECT_EQ(scored, plain * PLAIN + ScoreConfig::WRAPPED_TILE + neighbours * PLAIN);
}

TEST_F(BoosterTest, TheRowBoosterStrikesFromTheLeftATenthOfASecondApartAndAHoleCostsAFrame) {
    DrawFullBoard();
    constexpr int HOLE = 6;
    At(AT.row(), HOLE).SetCell(CellType::CELL_INVALID);
    Manager().AddBoost(int(BoosterType::BOOSTER_ROW), 1);
    std::vector<int> clearedAt(SIZE, -1);
    ASSERT_GT(Use(BoosterType::BOOSTER_ROW, AT,
                  [&](int frame) {
                      for (int c = 0; c < SIZE; ++c)
                          if (clearedAt[std::size_t(c)] < 0 && !At(AT.row(), c).GetTile())
                              clearedAt[std::size_t(c)] = frame;
                  }),
              0);
    for (int c = 1; c < SIZE; ++c) {
        if (c == HOLE) continue;
        const int before = c - 1 == HOLE ? c - 2 : c - 1;
        EXPECT_EQ(clearedAt[std::size_t(c)] - clearedAt[std::size_t(before)], c - 1 == HOLE ? 7 : 6) << c;
    }
}

TEST_F(BoosterTest, AnArmedColourBoosterWaitsForATapOnACandy) {
    DrawFullBoard();
    At(2, 2).GetTile()->SetTile(CHOCOLATE_BALL, 0);
    board().StartPlay();
    Steps(1);
    Manager().AddBoost(int(BoosterType::BOOSTER_COLOR), 1);
    board().OnBoosterSelecte(int(BoosterType::BOOSTER_COLOR));
    const auto tap = [&](int row, int col) {
        const glm::vec3 at = board().CellCentre(row, col);
        const glm::vec2 screen = engine::MakeView(world.ScreenSize(), {0, 0}).WorldToScreen(at);
        world.GetInput().QueuePointer(engine::PointerPhase::Down, screen);
        Steps(1);
        world.GetInput().QueuePointer(engine::PointerPhase::Up, screen);
        Steps(1);
    };
    tap(2, 2);
    EXPECT_TRUE(board().IsBoostSelected()) << "a chocolate ball is no candy";
    EXPECT_EQ(Manager().GetBoostLeft(int(BoosterType::BOOSTER_COLOR)), 1);
    tap(AT.row(), AT.col());
    EXPECT_FALSE(board().IsBoostSelected());
    EXPECT_TRUE(board().IsBoardLockedDuringBoost()) << "the tap on a candy starts the use";
    EXPECT_EQ(Manager().GetBoostLeft(int(BoosterType::BOOSTER_COLOR)), 0);
}

} // namespace
} // namespace wc
