// A move on the board, through the pointer as a finger gives it: selecting, swapping by a second tap or a drag, the
// refused swap's wobble, the gate that keeps a second move out, the hint timer and the continue offer.
#include "board/board.h"
#include "board/tile.h"
#include "board_fixture.h"
#include "core/game_manager.h"
#include "core/refrigerator.h"
#include "engine/animator.h"
#include "engine/camera.h"
#include "engine/input.h"
#include "engine/world.h"
#include "goals/mission_manager.h"
#include "platform/content.h"
#include "platform/settings_store.h"

#include <filesystem>
#include <fmt/format.h>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace wc {
namespace {

namespace fs = std::filesystem;
using engine::PointerPhase;

class MoveTest : public testing::BoardFixture {
protected:
    MoveTest() {
        fs::create_directories(m_Dir);
        m_Content = std::make_unique<platform::Content>(m_Dir, std::nullopt, "move_test");
        world.CreateObject("GameManager").AddComponent<GameManager>(*m_Store, *m_Content);
        world.UnloadScene("PlayScene");
        Steps(1);
        world.LoadScene("PlayScene");
        SimplePool::Preload(m_Templates.cell, 81, "Cell");
        SimplePool::Preload(m_Templates.tile, 81, "Tile");
        m_Mission = &world.CreateObject("MissionManager").AddComponent<MissionManager>();
        Steps(1);
    }
    ~MoveTest() override {
        std::error_code ignored;
        fs::remove_all(m_Dir, ignored);
    }
    // A board of these rows, a level of `moves` moves, play started.
    void Play(const std::vector<std::string>& rows, int moves) {
        LevelInfo li;
        li.m_LevelTarget.m_Moves = moves;
        m_Mission->SetMissionFromLevelInfo(li);
        Draw(rows);
        for (int col = 0; col < board().Width(); ++col)
            board().AddSpawner(0, col, 0); // new pieces enter along the top
        board().CreateCellMapping();
        board().StartPlay();
        Steps(1);
    }
    glm::vec2 Screen(glm::vec3 world_) { return engine::MakeView(world.ScreenSize(), {0, 0}).WorldToScreen(world_); }
    glm::vec2 CellScreen(int row, int col) { return Screen(board().CellCentre(row, col)); }
    void Press(glm::vec2 at) {
        world.GetInput().QueuePointer(PointerPhase::Down, at);
        Steps(1);
    }
    void MoveTo(glm::vec2 at) {
        world.GetInput().QueuePointer(PointerPhase::Move, at);
        Steps(1);
    }
    void Release(glm::vec2 at) {
        world.GetInput().QueuePointer(PointerPhase::Up, at);
        Steps(1);
    }
    void Tap(int row, int col) {
        Press(CellScreen(row, col));
        Release(CellScreen(row, col));
    }
    int Colour(int row, int col) { return At(row, col).GetTile() ? At(row, col).GetTile()->Color() : -1; }
    // Steps until the board takes moves again, at most a minute.
    void Settle() {
        for (int i = 0; i < 3600 && !(board().CanMove() && !board().IsBoardLockedDuringMove()); ++i)
            Steps(1);
    }

    fs::path m_Dir = fs::temp_directory_path() / ("wobblecrest-move-" + std::to_string(getpid()));
    std::unique_ptr<platform::SettingsStore> m_Store = platform::SettingsStore::Open(":memory:");
    std::unique_ptr<platform::Content> m_Content;
    MissionManager* m_Mission = nullptr;
};

TEST_F(MoveTest, ThePointFindsItsCellAndTheEdgesAreStrict) {
    Play({"BOP", "GRY", "OPB"}, 5);
    const float s = Board::m_CellSize;
    const glm::vec3 topLeft = board().GetTopLeftTilePosition();
    struct Case {
        glm::vec3 point;
        int row, col; // -1: none
    };
    const Case cases[] = {
        {topLeft, 0, 0},
        {topLeft + glm::vec3(2 * s, -2 * s, 0), 2, 2},
        {topLeft + glm::vec3(-s / 2, 0, 0), -1, -1},          // exactly on the left edge: outside
        {topLeft + glm::vec3(-s / 2 + 0.001f, 0, 0), 0, 0},   // just inside
        {topLeft + glm::vec3(0, s / 2, 0), -1, -1},           // exactly on the top edge: outside
        {topLeft + glm::vec3(3 * s - 0.001f, 0, 0), -1, -1},  // past the last column
        {topLeft + glm::vec3(0, -3 * s + 0.001f, 0), -1, -1}, // past the last row
        {glm::vec3(1e30f, topLeft.y, 0), -1, -1},             // far past any whole number of cells
        {glm::vec3(topLeft.x, -1e30f, 0), -1, -1},
        {glm::vec3(std::numeric_limits<float>::infinity(), topLeft.y, 0), -1, -1},
        {glm::vec3(std::numeric_limits<float>::quiet_NaN(), topLeft.y, 0), -1, -1},
        {glm::vec3(topLeft.x, std::numeric_limits<float>::quiet_NaN(), 0), -1, -1},
    };
    for (const Case& c : cases) {
        Cell* found = board().GetCellByPosition(c.point);
        if (c.row < 0) {
            EXPECT_EQ(found, nullptr) << c.point.x << "," << c.point.y;
        } else {
            ASSERT_NE(found, nullptr) << c.point.x << "," << c.point.y;
            EXPECT_EQ(found, &At(c.row, c.col));
        }
    }
}

TEST_F(MoveTest, ASwapThatMakesNothingWobblesBackAndCountsNoMove) {
    Play({"BOP", "GRY", "OPB"}, 5);
    Tap(0, 0);
    EXPECT_EQ(board().SelectedCell(), &At(0, 0));
    Tap(0, 1); // the neighbour: a swap that makes no line
    EXPECT_FALSE(board().CanMove()) << "the wobble holds the board";
    EXPECT_EQ(board().SelectedCell(), nullptr);
    Steps(30);
    EXPECT_TRUE(board().CanMove()) << "half a second later it takes moves again";
    EXPECT_EQ(m_Mission->GetMovesLeft(), 5);
    EXPECT_EQ(Colour(0, 0), 0);
    EXPECT_EQ(Colour(0, 1), 1);
}

TEST_F(MoveTest, ADragOfHalfACellSwapsTowardsItAndALineIsCleared) {
    // Dragging the blue at (1, 0) up to (0, 0) lines up three blues in row 0.
    Play({"OBB", "BPG", "RYO", "GRY"}, 5);
    const glm::vec2 from = CellScreen(1, 0), up = CellScreen(0, 0);
    Press(from);
    MoveTo(from + (up - from) * 0.4f); // under half a cell: nothing yet
    EXPECT_TRUE(board().CanMove());
    MoveTo(up);
    EXPECT_FALSE(board().CanMove()) << "the swap has started";
    Release(up);
    Settle();
    EXPECT_EQ(m_Mission->GetMovesLeft(), 4);
    EXPECT_EQ(m_Mission->GetScore(), 60) << "the line of three";
    EXPECT_EQ(board().m_MoveScore, 3 + 5) << "one a piece, five for the pass that matched";
    for (int col = 0; col < 3; ++col)
        EXPECT_NE(At(0, col).GetTile(), nullptr) << "refilled: " << col;
}

TEST_F(MoveTest, APressTakenBeforeAMoveCannotStartASecondOne) {
    // The drag from (1, 0) up to (0, 0) would line up three blues; it began before another move and ends after.
    Play({"OBB", "BPG", "RYO", "GRY"}, 5);
    const glm::vec2 from = CellScreen(1, 0), up = CellScreen(0, 0);
    Press(from);                                                                // selected and followed as a drag
    world.StartRoutine(board().Object(), board().SwapCell(At(3, 0), At(3, 1))); // a move that makes nothing
    MoveTo(up);                                                                 // past half a cell, mid-move
    Release(up);
    Settle();
    EXPECT_EQ(m_Mission->GetMovesLeft(), 4) << "one move, not two";
    EXPECT_EQ(Colour(0, 0), 1) << "the drag's swap never happened";
    EXPECT_EQ(board().SelectedCell(), nullptr) << "the stale selection was dropped";

    // The same through a neighbour tap: the selection made before the move cannot swap after it began.
    Tap(1, 0);
    world.StartRoutine(board().Object(), board().SwapCell(At(3, 0), At(3, 1)));
    Steps(1);
    Tap(0, 0);
    Settle();
    EXPECT_EQ(m_Mission->GetMovesLeft(), 3);
    EXPECT_EQ(Colour(0, 0), 1);
}

TEST_F(MoveTest, TheHintComesAfterTenIdleSecondsAndThenEveryFive) {
    Play({"OBB", "BPG", "RYO", "GRY"}, 5);
    Steps(60 * 10 - 5);
    EXPECT_GT(board().SuggestMoveTimer(), 0);
    Steps(10);
    EXPECT_NEAR(board().SuggestMoveTimer(), 5, 0.2) << "a hint was shown; the next in five seconds";
    Steps(60 * 5);
    EXPECT_NEAR(board().SuggestMoveTimer(), 5, 0.2);
}

TEST_F(MoveTest, OutOfMovesWithNoOfferToShowTheLevelIsLostAtOnce) {
    Play({"OBB", "BPG", "RYO", "GRY"}, 1);
    testing::LogCapture log;
    Press(CellScreen(1, 0));
    MoveTo(CellScreen(0, 0));
    Release(CellScreen(0, 0));
    Settle();
    Steps(2);
    EXPECT_FALSE(board().WaitingRebuy()) << "no panel could answer: nothing waits";
    EXPECT_TRUE(board().LevelEnded());
    EXPECT_EQ(board().LevelResult(), std::optional<bool>(false));
    EXPECT_FALSE(log.Problems().empty());
    board().OnRebuyConfirmed(true); // no offer open: ignored
    EXPECT_EQ(m_Mission->GetMovesLeft(), 0);
}

TEST_F(MoveTest, TheReshuffleAfterAContinueHoldsTheBoardUntilItHasAMove) {
    Play({"GOBBG", "BOOPR", "PGGPB", "BPRRB"}, 5); // no swap makes a line
    const engine::RoutineHandle reshuffle = world.StartRoutine(board().Object(), board().coCheckShuffleAfterAddMoves());
    int frames = 0, open = 0;
    while (reshuffle.IsRunning() && frames < 3600) {
        if (board().CanMove() || !board().IsBoardLockedDuringMove()) ++open;
        Steps(1);
        ++frames;
    }
    ASSERT_FALSE(reshuffle.IsRunning());
    EXPECT_GT(frames, 60) << "a shuffle takes its time";
    EXPECT_EQ(open, 0) << "no swap, booster or bonus starts on a board being rearranged";
    EXPECT_TRUE(board().IsThereGoodMove());
    EXPECT_TRUE(board().CanMove());
    EXPECT_FALSE(board().IsBoardLockedDuringMove());
}

TEST_F(MoveTest, AtTheEndOfAMoveAPlainPieceOnAColourChangingFloorTakesAnotherColour) {
    // Dragging the blue at (1, 0) up lines up three blues in row 0. The bottom row stays as it is, but for its
    // floors, and the purple at (3, 2) still has a move to make, so that the board is not shuffled.
    Play({"OBBRG", "BPGOY", "RYOPP", "GRPBO"}, 5);
    At(3, 0).SetCell(CellType::CELL_RANDOM);
    At(3, 1).SetCell(CellType::CELL_RANDOM);
    At(3, 1).GetTile()->SetTile(TileType::HORIZONAL, 4);
    Press(CellScreen(1, 0));
    MoveTo(CellScreen(0, 0));
    Release(CellScreen(0, 0));
    Settle();
    ASSERT_EQ(m_Mission->GetMovesLeft(), 4);
    EXPECT_NE(Colour(3, 0), 3) << "the plain green changed colour";
    EXPECT_EQ(At(3, 0).GetTile()->Type(), TileType::COLOR);
    EXPECT_EQ(At(3, 1).GetTile()->Type(), TileType::HORIZONAL) << "a striped piece stays as it is";
    EXPECT_EQ(Colour(3, 1), 4);
    EXPECT_EQ(Colour(3, 3), 0) << "on a plain floor nothing changes";
}

TEST_F(MoveTest, TheCheatControlDoesNothingForNineClicksAndFromTheTenthMovesTheLevelOnAndLeavesForTheMap) {
    Play({"OBB", "BPG", "RYO", "GRY"}, 5);
    world.RegisterScene("ProgMap", [](engine::World& w, engine::Scene&) { w.CreateObject("Map"); });
    GameManager& gm = *GameManager::Instance();
    const int level = board().CurrentLevel();
    const int current = gm.GetCurrentLevel();
    Refrigerator::Instance().SetHaveNewLevel(false);
    m_Mission->AddScore(250);
    for (int click = 1; click < 10; ++click)
        board().OnCheatClick();
    EXPECT_EQ(gm.GetCurrentLevel(), current);
    EXPECT_FALSE(Refrigerator::Instance().HaveNewLevel());
    EXPECT_EQ(gm.GetLevelScore(level), 0);
    EXPECT_EQ(world.Find("Map"), nullptr);
    board().OnCheatClick();
    EXPECT_EQ(gm.GetCurrentLevel(), current + 1);
    EXPECT_TRUE(Refrigerator::Instance().HaveNewLevel());
    EXPECT_EQ(gm.GetLevelScore(level), 250);
    EXPECT_EQ(gm.GetLevelResult(level), m_Mission->GetStar());
    EXPECT_NE(world.Find("Map"), nullptr) << "straight to the map";
}

TEST_F(MoveTest, TheInputGateKeepsPressesAndDragsOffTheBoardWhileItIsNotOpen) {
    struct Case {
        const char* name;
        int moves;
        std::function<void(Board&)> close;
    };
    const Case cases[] = {
        {"a move runs", 5, [this](Board& b) { world.StartRoutine(b.Object(), b.SwapCell(At(3, 0), At(3, 1))); }},
        {"a booster runs", 5, [](Board& b) { b.BeginUseBoost(); }},
        {"the editor's board", 5, [](Board& b) { b.m_EditorMode = true; }},
        // These two end the level for good on this board, so they come last.
        {"no moves are left", 0, [](Board&) {}},
        {"the level has ended", 5, [](Board& b) { b.OnLevelEnded(false, true); }},
    };
    for (const Case& c : cases) {
        Play({"OBB", "BPG", "RYO", "GRY"}, c.moves);
        c.close(board());
        // A press and a drag that would line up three blues in row 0.
        Press(CellScreen(1, 0));
        EXPECT_EQ(board().SelectedCell(), nullptr) << c.name;
        MoveTo(CellScreen(0, 0));
        Release(CellScreen(0, 0));
        Steps(60);
        EXPECT_EQ(Colour(0, 0), 1) << c.name << ": no swap";
        EXPECT_EQ(m_Mission->GetScore(), 0) << c.name;
        board().m_EditorMode = false;
        board().EndUseBoost();
        Settle();
    }
}

// The hint shows the pair it chose by the two pieces' miss triggers; each piece gets a state machine to keep them.
class HintTest : public MoveTest {
protected:
    // Shows the hint of a board; with `stripes`, the two top-left pieces are made striped first.
    void Hint(const std::vector<std::string>& rows, bool stripes) {
        Play(rows, 5);
        if (stripes) {
            At(0, 0).GetTile()->SetTile(TileType::VERTICAL, 2);
            At(0, 1).GetTile()->SetTile(TileType::HORIZONAL, 1);
        }
        StillPieces();
        board().SuggestMove();
    }
    // Gives every piece a state machine with no miss trigger set.
    void StillPieces() {
        for (int row = 0; row < board().Height(); ++row)
            for (int col = 0; col < board().Width(); ++col)
                if (Tile* tile = At(row, col).GetTile()) {
                    auto* animator = tile->Object().GetComponent<engine::Animator>();
                    if (!animator) animator = &tile->Object().AddComponent<engine::Animator>();
                    for (const char* miss : {"MissUp", "MissDown", "MissLeft", "MissRight"})
                        animator->ResetTrigger(miss); // a piece back from its pool keeps its last board's
                }
    }
    // The cells whose pieces were told to wobble, as "row,col", top row first.
    std::vector<std::string> Wobbled() {
        std::vector<std::string> cells;
        for (int row = 0; row < board().Height(); ++row)
            for (int col = 0; col < board().Width(); ++col) {
                const Tile* tile = At(row, col).GetTile();
                const auto* animator = tile ? tile->Object().GetComponent<engine::Animator>() : nullptr;
                if (!animator) continue;
                for (const char* miss : {"MissUp", "MissDown", "MissLeft", "MissRight"})
                    if (animator->IsTriggerSet(miss)) cells.push_back(fmt::format("{},{}", row, col));
            }
        return cells;
    }
};

TEST_F(HintTest, TheLongestLineFromTheBottomUpAndACombopairBeforeAnything) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        std::vector<std::string> wobbled;
    };
    const Case cases[] = {
        // Only one swap makes a line: the purple at (3, 2) goes up.
        {"the one move", {"PRORB", "GRBPP", "PPOBR", "BBPOB"}, {"2,2", "3,2"}},
        // Two swaps make three in the bottom row; the one found first is kept.
        {"first of equals", {"GRROP", "PPBGP", "PPORB", "BOROR"}, {"2,2", "3,2"}},
        // A swap that makes four beats those of three found earlier, lower down.
        {"longest", {"RPPGG", "RRGOG", "PRGGR", "PBBGR"}, {"1,2", "1,3"}},
        // A striped pair anywhere is the hint, whatever lines could be made.
        {"combo first", {"PROPG", "ROGPG", "BRPOR", "BRRPR"}, {"0,0", "0,1"}},
        // Nothing to swap: no hint.
        {"none", {"GOBBG", "BOOPR", "PGGPB", "BPRRB"}, {}},
    };
    for (const Case& c : cases) {
        const bool combo = std::string(c.name) == "combo first";
        Hint(c.rows, combo);
        EXPECT_EQ(Wobbled(), c.wobbled) << c.name;
    }
}

TEST_F(HintTest, TheTutorialHintWobblesItsLevelsPairEverySecondUntilItIsStopped) {
    struct Case {
        int level;
        std::vector<std::string> wobbled;
    };
    const Case cases[] = {{1, {"5,4", "6,4"}}, {2, {"4,2", "5,2"}}, {3, {}}, {4, {"5,2", "5,3"}}};
    for (const Case& c : cases) {
        Play({"BPROG", "OGBPR", "PROGB", "GBPRO", "ROGBP", "BPROG", "OGBPR"}, 5);
        StillPieces();
        board().PlayTutorialSuggestion(c.level);
        EXPECT_EQ(Wobbled(), c.wobbled) << c.level;
        StillPieces();
        Steps(59);
        EXPECT_EQ(Wobbled(), std::vector<std::string>{}) << c.level;
        Steps(1);
        EXPECT_EQ(Wobbled(), c.wobbled) << c.level << ": a second later";
        board().StopTutorialSuggestion(c.level);
        StillPieces();
        Steps(60);
        EXPECT_EQ(Wobbled(), std::vector<std::string>{}) << c.level << ": stopped";
    }
}

} // namespace
} // namespace wc
