// The board's grid: where cells stand, the random fallback board, fall and portal links, the border round the
// playable area, the shut-column test and the fixtures' visibility in play.
#include "engine/drawable.h"
#include "goals/fish_release.h"
#include "match/formation.h"
#include "tests/board/board_fixture.h"
#include "tests/board/goal_board_fixture.h"
#include "tests/support/log_capture.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <limits>
#include <string>

namespace wc {
namespace {

using BoardTest = testing::BoardFixture;

TEST_F(BoardTest, TheRandomBoardFillsEveryCellWithAPlainPieceAndNoLinks) {
    board().CreateRandomBoard(9, 9);
    const glm::vec3 topLeft = board().GetTopLeftTilePosition();
    // Nine columns of 1.168 centred on x 0 put the first cell's middle at -4 * 1.168 = -4.672; the
    // last column stands as far to the right.
    EXPECT_NEAR(topLeft.x, -4.672f, 1e-4f);
    EXPECT_NEAR(topLeft.y, 2.602f, 1e-4f);
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) {
            Cell& cell = At(r, c);
            EXPECT_EQ(cell.cellType(), CellType::CELL_NORMAL);
            ASSERT_NE(cell.GetTile(), nullptr);
            EXPECT_EQ(cell.GetTile()->Type(), TileType::COLOR);
            EXPECT_GE(cell.GetTile()->Color(), 0);
            EXPECT_LT(cell.GetTile()->Color(), 6);
            EXPECT_EQ(cell.GetTile()->CellOwner(), &cell);
            // `CreateRandomBoard` leaves the cells unlinked. The fixture's `Draw` calls
            // `CreateCellMapping` after it, and a test that needs falls must do the same.
            EXPECT_EQ(cell.Down(), nullptr);
            EXPECT_EQ(cell.Object().Name(), "Cell(" + std::to_string(r) + "," + std::to_string(c) + ")");
        }
    const glm::vec3 centre = At(8, 8).Object().Position();
    EXPECT_NEAR(centre.x, 4.672f, 1e-4f);
    EXPECT_NEAR(centre.y, 2.602f - 8 * 1.168f, 1e-4f);
    EXPECT_NEAR(At(8, 8).GetTile()->Object().Position().z, -0.5f, 1e-6f) << "pieces stand in front of their cells";
}

TEST_F(BoardTest, PiecesFallDownAndDiagonallyIntoCellsAndThroughPortals) {
    Draw({"...", ".#.", "...", "..."});
    EXPECT_EQ(At(0, 0).Down(), &At(1, 0));
    EXPECT_EQ(At(0, 1).Down(), nullptr) << "above a hole";
    EXPECT_EQ(At(0, 1).DownLeft(), &At(1, 0));
    EXPECT_EQ(At(0, 1).DownRight(), &At(1, 2));
    EXPECT_EQ(At(0, 0).DownLeft(), nullptr) << "off the board";
    EXPECT_EQ(At(1, 1).Down(), nullptr) << "a hole has no links";
    EXPECT_EQ(At(3, 0).Down(), nullptr) << "the bottom row";

    // An exit falls into the entrance of its id wherever each stands in the list; of two entrances the last wins.
    board().AddWay(2, 2, 4, false, true);
    // The third argument is the id that pairs portals, and the fourth tells an exit (true) from an
    // entrance (false). Both entrances carry id 4, and this one is added after the one at (2,2),
    // so the exit at (3,0) leads here, to (0,2).
    board().AddWay(0, 2, 4, false, false);
    board().AddWay(3, 0, 4, true, true);
    board().AddWay(3, 1, 9, true, true); // no entrance of its id
    board().CreateCellMapping();
    EXPECT_EQ(At(3, 0).Down(), &At(0, 2));
    EXPECT_EQ(At(3, 1).Down(), nullptr);
}

TEST_F(BoardTest, ABlockAboveShutsAColumnAndAPieceOrSpawnerOpensIt) {
    struct Case {
        std::vector<std::string> rows;
        bool shut;
    };
    const std::array<Case, 5> cases{{
        {{"_", "_", "_"}, false}, // up to the top
        {{"N", "_", "_"}, true},  // up to a net
        {{"#", "_", "_"}, true},  // up to a hole
        {{"N", ".", "_"}, false}, // a piece that can move on the way up
        {{"_"}, false},           // row 0
    }};
    for (const Case& c : cases) {
        Draw(c.rows);
        EXPECT_EQ(board().IsBlockAbove(int(c.rows.size()) - 1, 0), c.shut) << c.rows.front() << c.rows.size();
    }
    Draw({"N", "_", "_"});
    // The same column was shut in the second case; the only change is the spawner in row 1,
    // between the net and the cell asked about in row 2.
    board().AddSpawner(1, 0, 0);
    EXPECT_FALSE(board().IsBlockAbove(2, 0)) << "new pieces enter below the net";
}

TEST_F(BoardTest, TheBorderRunsRoundEveryEdgeThatFacesAHoleOrTheOutside) {
    // The fixture's templates capture this look by reference, so names set here reach pieces made
    // from now on. Plain words serve as pictures, which lets the expected ends below be read as
    // text.
    m_FixtureLook.m_BorderSprites = {"outer", "turn", "straight"};
    Draw({"..", ".#"});
    board().RefreshBoardBorder();
    // The border pieces standing now (those a refresh destroyed go at the frame's end), each as its turn and the
    // pictures of its left and right ends.
    const auto pieces = [&](int r, int c) {
        std::vector<std::string> alive;
        for (const auto& piece : At(r, c).Object().FindChild("Border")->Children()) {
            if (!piece->Life()->alive) continue;
            const auto end = [&](const char* name) {
                return piece->FindChild(name)->GetComponent<engine::SpriteRenderer>()->m_Picture;
            };
            alive.push_back(fmt::format("{} {} {}", piece->LocalRotation(), end("Left"), end("Right")));
        }
        return alive;
    };
    using Sides = std::vector<std::string>; // top, left, right and bottom, those that face no cell
    // The ends turn with the piece. On the left side, at 90 degrees, the piece's left end is the
    // lower one: for (0,0) it runs straight on to (1,0), and its right end is the outer corner at
    // the top.
    EXPECT_EQ(pieces(0, 0), (Sides{"0 outer straight", "90 straight outer"}));
    // The two `turn` ends of this test meet at one inner corner beside the hole: the bottom side
    // of (0,1) comes to it with its right end, at 180 degrees, and the right side of (1,0) with
    // its left end, at 270.
    EXPECT_EQ(pieces(0, 1), (Sides{"0 straight outer", "270 outer outer", "180 outer turn"})) << "the hole below";
    EXPECT_EQ(pieces(1, 0), (Sides{"90 outer straight", "270 turn outer", "180 outer outer"})) << "the hole beside";
    EXPECT_EQ(pieces(1, 1), Sides{}) << "a hole has no border";
    board().RefreshBoardBorder();
    Steps(1);
    EXPECT_EQ(pieces(0, 1).size(), 3u) << "a refresh replaces the pieces";
}

TEST_F(BoardTest, InPlaySpawnersAndMarkersHideAndAHiddenPortalStillLinks) {
    Draw({"..", ".."});
    Spawner* spawner = board().AddSpawner(0, 0, 2);
    StartBoost* marker = board().AddStartBoost(1, 1, 1, 2);
    board().AddWay(1, 0, 1, true, false);
    board().AddWay(0, 1, 1, false, true);
    board().CreateCellMapping();
    // Hiding a spawner only switches its object off: the board still finds it by its cell below,
    // until it is removed.
    EXPECT_FALSE(spawner->Object().ActiveSelf());
    EXPECT_FALSE(marker->Object().ActiveSelf());
    EXPECT_FALSE(board().WayList()[0]->Object().ActiveSelf());
    EXPECT_EQ(At(1, 0).Down(), &At(0, 1));
    EXPECT_NEAR(spawner->Object().Position().y, At(0, 0).Object().Position().y + Board::m_CellSize, 1e-5f);
    EXPECT_EQ(board().GetSpawnerByCell(At(0, 0)), spawner);
    board().RemoveSpawnerByCell(At(0, 0));
    EXPECT_EQ(board().GetSpawnerByCell(At(0, 0)), nullptr);
}

} // namespace
} // namespace wc

namespace wc {
namespace {

// A level drawn as rows of letters: '#' a hole, '?' a random piece, 'B' a plain blue piece, '_' no piece.
LevelInfo LevelOf(const std::vector<std::string>& rows) {
    LevelInfo level;
    level.m_Height = int(rows.size());
    // The width is that of the first row, so there must be at least one row and all rows must be
    // equally long; otherwise the lists filled below no longer match width times height.
    level.m_Width = int(rows[0].size());
    for (const std::string& row : rows)
        for (const char mark : row) {
            // Each mark adds one entry to all four lists, row by row, so a cell's entry sits at
            // row times width plus column: (1,0) of a board two wide is entry 2.
            level.m_CellType.push_back(mark == '#' ? CellType::CELL_INVALID : CellType::CELL_NORMAL);
            level.m_TileType.push_back(mark == '?' ? TileType::RANDOM : mark == 'B' ? TileType::COLOR : TileType::NONE);
            level.m_UpperTileType.push_back(UpperTileType::NONE);
            level.m_TileColor.push_back(0);
        }
    return level;
}

TEST_F(BoardTest, ALevelIsCentredByItsPlayableCells) {
    board().CreateBoardFromLevelInfo(LevelOf(std::vector<std::string>(9, "?????????")));
    EXPECT_NEAR(board().BoardCenter().y, -0.35f, 1e-5f);
    EXPECT_NEAR(board().GetTopLeftTilePosition().x, -4.672f, 1e-4f);
    EXPECT_NEAR(board().GetTopLeftTilePosition().y, 2.252f, 1e-4f);
    // Playable columns 0 to 6 of nine: shifted a whole unit right, not a cell.
    board().CreateBoardFromLevelInfo(LevelOf(std::vector<std::string>(9, "???????##")));
    // The middle of columns 0 to 6 is column 3, one left of the full board's 4. The centre moves
    // by 1.0 for it, while cells stand 1.168 apart.
    EXPECT_NEAR(board().BoardCenter().x, 1.0f, 1e-5f);
}

TEST_F(BoardTest, RandomPiecesTakeStartColoursThatMakeNoLineWhereTheyCan) {
    m_Board->m_DropRule.emplace().Read("BOARD=B O P");
    board().CreateBoardFromLevelInfo(LevelOf(std::vector<std::string>(6, "??????")));
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c) {
            const Tile* tile = At(r, c).GetTile();
            ASSERT_NE(tile, nullptr);
            EXPECT_EQ(tile->Type(), TileType::COLOR);
            // The rule's letters B, O and P are colours 0, 1 and 2, the same order as in the
            // fixture's `Draw`.
            EXPECT_LE(tile->Color(), 2) << "only the start colours";
            Fomation fm;
            At(r, c).IsSelectedInFomation(false);
            GetNoneSquareFormationFromCell(board(), r, c, fm, nullptr, nullptr);
            EXPECT_FALSE(fm.m_Valid) << "a line at " << r << "," << c;
        }
    // A line of start colours that names no colour is ignored: the pieces take any colour, none stays random.
    m_Board->m_DropRule.emplace().Read("BOARD=C N");
    board().CreateBoardFromLevelInfo(LevelOf({"??", "??"}));
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c) {
            const Tile& tile = *At(r, c).GetTile();
            EXPECT_EQ(tile.Type(), TileType::COLOR) << r << "," << c;
            EXPECT_GE(tile.Color(), 0) << r << "," << c;
            EXPECT_LT(tile.Color(), COLOUR_COUNT) << r << "," << c;
        }
}

TEST_F(BoardTest, FixturesOffTheGridArePassedOverAndAFishCoversItsBlock) {
    LevelInfo level = LevelOf({"BBB", "BBB", "BBB"});
    // The fields are column, row, width and height. The first fish covers columns 0 and 1 of rows
    // 1 and 2; the second starts at column 5, row 5, outside the 3 by 3 grid.
    level.m_FishLish = {{0, 1, 2, 2}, {5, 5, 1, 1}};
    level.m_SpawnerList = {{0, 0, 0}, {-1, 0, 0}};
    const testing::LogCapture log;
    board().CreateBoardFromLevelInfo(level);
    EXPECT_EQ(log.Problems().size(), 2u) << "one line for each fixture left out\n" << log.All();
    ASSERT_EQ(board().FishList().size(), 1u);
    ASSERT_EQ(board().SpawnerList().size(), 1u);
    const glm::vec3 fish = board().FishList()[0]->Object().Position();
    // The cells (1,0) and (2,1) are opposite corners of the fish's block, so the point half-way
    // between them is the block's centre, where the fish must stand.
    const glm::vec3 a = At(1, 0).Object().Position(), b = At(2, 1).Object().Position();
    EXPECT_NEAR(fish.x, (a.x + b.x) / 2, 1e-5f);
    EXPECT_NEAR(fish.y, (a.y + b.y) / 2, 1e-5f);
    EXPECT_EQ(board().FishList()[0]->Size(), FishSize::SQUARE22);
}

TEST_F(BoardTest, AFishWhoseBlockIsEmptyOrRunsOffTheGridIsLeftOutWithALineInTheLog) {
    // Sizes this large test the arithmetic as well as the range: 1 + MOST overflows an int, and
    // 1'000'000 times 1'000'000 overflows a 32-bit one. The last entry left out, with row -MOST
    // and height MOST, ends at 0, so a check of its end alone would let it through.
    constexpr int MOST = std::numeric_limits<int>::max();
    // Each of these reaches the grid's last row and column without passing them: column 2 plus
    // width 1, for example, gives 3. The first covers the whole grid and so overlaps the others,
    // which is no reason to leave a fish out.
    const FishInfo kept[] = {{0, 0, 3, 3}, {2, 1, 1, 2}, {1, 2, 2, 1}}; // col, row, width, height
    const FishInfo leftOut[] = {
        {2, 0, 2, 1},
        {0, 2, 1, 2},
        {0, 0, 0, 1},
        {0, 0, 1, 0},
        {0, 0, -1, 1},
        {0, 0, 2, -5},
        {0, 0, 2'000'000'000, 1},
        {0, 0, 1'000'000, 1'000'000},
        {1, 1, MOST, MOST},
        {0, MOST, 1, MOST},
        {-1, 0, 2, 1},
        {0, -MOST, 1, MOST},
    };
    LevelInfo level = LevelOf({"BBB", "BBB", "BBB"});
    level.m_FishLish.assign(std::begin(kept), std::end(kept));
    level.m_FishLish.insert(level.m_FishLish.end(), std::begin(leftOut), std::end(leftOut));
    const testing::LogCapture log;
    board().CreateBoardFromLevelInfo(level);
    EXPECT_EQ(log.Problems().size(), std::size(leftOut)) << log.All();
    ASSERT_EQ(board().FishList().size(), std::size(kept));
    for (std::size_t i = 0; i < std::size(kept); ++i) {
        // The board lists its fish in the level's order, so entry `i` belongs to `kept[i]`.
        // `BoardPosition` takes the row first, while `FishInfo` has the column first.
        const Fish& fish = *board().FishList()[i];
        EXPECT_EQ(fish.Position(), (BoardPosition{kept[i].row, kept[i].col})) << i;
        EXPECT_EQ(fish.Width(), kept[i].width) << i;
        EXPECT_EQ(fish.Height(), kept[i].height) << i;
    }
}

TEST_F(BoardTest, AFishFreedOnABoardWithNoGoalKeeperLeavesTheScene) {
    LevelInfo level = LevelOf({"BB", "BB"});
    level.m_FishLish = {{0, 0, 1, 1}};
    board().CreateBoardFromLevelInfo(level);
    ASSERT_EQ(board().FishList().size(), 1u);
    // A handle is kept because the fish is destroyed below: it then answers null, where a pointer
    // would dangle.
    const engine::Handle<Fish> fish = board().FishList()[0];
    CheckFishFree(board()); // no ice over its cell: it is free at once
    Steps(1);
    EXPECT_TRUE(board().FishList().empty());
    EXPECT_EQ(fish.Get(), nullptr) << "off the board's list, nothing else would ever take it down";
}

TEST_F(BoardTest, ReleasingALevelReturnsItsPiecesAndCellsAndDestroysItsLocksAndFixtures) {
    LevelInfo level = LevelOf({"BB", "B_"});
    level.m_UpperTileType[0] = UpperTileType::WIRE_LOCK;
    level.m_FishLish = {{0, 0, 1, 1}};
    level.m_SpawnerList = {{0, 0, 0}, {1, 0, 1}};
    board().CreateBoardFromLevelInfo(level);
    engine::GameObject& piece = At(0, 0).GetTile()->Object();
    engine::GameObject& cell = At(0, 0).Object();
    const UpperTile* lock = At(0, 0).GetUpperTile();
    ASSERT_NE(lock, nullptr);
    const engine::GameObject& lockObject = lock->Object();
    // The release destroys the lock, so its life record is taken beforehand and asked instead of
    // the object. The piece and the cell can be held by reference, since they only go back to
    // their pools, switched off.
    const auto lockLife = lockObject.Life();

    board().ReleaseLevel();
    EXPECT_FALSE(piece.ActiveSelf()) << "the piece is back in its pool";
    EXPECT_FALSE(cell.ActiveSelf()) << "the cell is back in its pool";
    EXPECT_FALSE(lockLife->alive) << "the lock is destroyed";
    EXPECT_TRUE(board().FishList().empty());
    EXPECT_TRUE(board().SpawnerList().empty());
    EXPECT_EQ(board().GetCellByRowAndColumn(0, 0), nullptr);

    // The next level takes the same cell again, with nothing of the last one left on it.
    board().CreateBoardFromLevelInfo(LevelOf({"_"}));
    EXPECT_EQ(At(0, 0).GetUpperTile(), nullptr);
    EXPECT_TRUE(At(0, 0).IsEmpty());
}

TEST_F(BoardTest, TheEditorsNewPieceIsAPlainPieceOfColourZeroOnTheCell) {
    board().CreateBoardFromLevelInfo(LevelOf({"_B"}));
    board().AddColor0TileToCell(At(0, 0));
    Tile* made = At(0, 0).GetTile();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->CellOwner(), &At(0, 0));
    EXPECT_EQ(made->Type(), TileType::COLOR);
    EXPECT_EQ(made->Color(), 0);
    EXPECT_EQ(made->Object().Position(), At(0, 0).Object().Position() + glm::vec3(0, 0, -0.5f));
    EXPECT_EQ(made->Object().GetComponent<SimplePool::PoolMember>(), nullptr) << "made from the template, not the pool";
}

TEST_F(BoardTest, CountsAndTheCommonestColoursKeepTheirTieOrder) {
    // Colours 0 to 5 counted 3, 5, 3, 5, 0, 0 (and a chocolate and two three-tier cakes beside them).
    Draw({"BBBOOOOO", "PPPGGGGG", "________"});
    // Row 2 was drawn empty, so pieces added there leave the drawn colours' counts alone. Each
    // starts as a plain piece of colour 0 and would count as one more blue if it kept that type.
    board().AddColor0TileToCell(At(2, 0));
    At(2, 0).GetTile()->SetTile(TileType::CHOCOLATE, 0);
    board().AddColor0TileToCell(At(2, 1));
    At(2, 1).GetTile()->SetTile(TileType::CREAMCAKE_3, 0);
    board().AddColor0TileToCell(At(2, 2));
    At(2, 2).GetTile()->SetTile(TileType::CREAMCAKE_3, 0);
    EXPECT_EQ(board().GetCountOfTile(1), 5);
    EXPECT_EQ(board().GetCountOfTile(6), 1) << "order 6 counts chocolate";
    EXPECT_EQ(board().GetCountOfTile(7), 2) << "order 7 counts three-tier cakes";
    EXPECT_EQ(board().GetCountOfTile(9), 0);
    EXPECT_EQ(board().GetCountOfTile(TileType::CREAMCAKE_3, 4), 2) << "any colour for kinds that are not plain";
    // Colours 1 and 3 tie at five, and 0 and 2 at three. The first pair comes lower colour first
    // and the second higher colour first, so a stable sort by count, which gives 1, 3, 0, 2, would
    // break this order.
    EXPECT_EQ(board().GetTheMostColorInBoard(), (std::array<int, 4>{1, 3, 2, 0}));
}

TEST_F(BoardTest, TheNoRulesDrawIsPlainAndRemembersItsLastThree) {
    for (int i = 0; i < 20; ++i) {
        TileType kind = TileType::COLOR;
        int colour = 0;
        board().GetRandomTile(kind, colour); // no goal keeper: nothing is wanted
        EXPECT_EQ(kind, TileType::COLOR);
        EXPECT_GE(colour, 0);
        EXPECT_LT(colour, COLOUR_COUNT);
        EXPECT_EQ(board().LastSpawn().back(), colour);
    }
    EXPECT_EQ(board().LastSpawn().size(), 3u);
}

using FallbackDrawTest = testing::GoalBoardFixture;

TEST_F(FallbackDrawTest, TheOrderMostLackingIsDrawnButNeverWhenTwoOfTheLastThreeDrawsWereIt) {
    constexpr int CREAMS = 7; // the order id of three-tier cakes
    struct Case {
        const char* what;
        std::vector<int> types, amounts;
        int creamsOnBoard;
        bool creamsDrawn;
    };
    // The lack of an order is its amount less what stands on the board: 5 - 0 in the first case
    // and 2 - 2 in the second. The third has 3 against 3, where the blue order, named first, wins;
    // the fourth has 3 against 4, so the cakes win.
    const Case cases[] = {
        {"five cakes lacking", {CREAMS}, {5}, 0, true},
        {"every cake there: a lack of none never wins", {CREAMS}, {2}, 2, false},
        {"as many blues lacking: the first of equals wins", {0, CREAMS}, {3, 3}, 0, false},
        {"more cakes lacking than blues", {0, CREAMS}, {3, 4}, 0, true},
    };
    for (const Case& c : cases) {
        Draw({"OP", "GR"}); // no blue and no cake
        for (int i = 0; i < c.creamsOnBoard; ++i)
            At(0, i).GetTile()->SetTile(TileType::CREAMCAKE_3, 0);
        Orders().demandTypes = c.types;
        Orders().demandAmounts = c.amounts;
        int creams = 0, thirds = 0;
        for (int draw = 0; draw < 60; ++draw) {
            const auto& last = board().LastSpawn();
            // This is counted before the draw, because `GetRandomTile` adds its own result to the
            // list that is read here.
            const bool twoOfThree = std::count(last.begin(), last.end(), CREAMS) >= 2;
            TileType kind = TileType::COLOR;
            int colour = 0;
            // Nothing places the drawn piece on the board, so the lack stays the same through all
            // sixty draws.
            board().GetRandomTile(kind, colour);
            if (kind != TileType::CREAMCAKE_3) continue;
            ++creams;
            if (twoOfThree) ++thirds;
        }
        EXPECT_EQ(creams > 0, c.creamsDrawn) << c.what;
        EXPECT_EQ(thirds, 0) << c.what;
    }
}

TEST(BoardWorld, FifteenLevelsMakeAWorld) {
    struct Case {
        int level;
        const char* picture;
    };
    // Level 15 is the last of the first world and 16 opens the second: (16 - 1) / 15 + 1 = 2.
    // Level 0 also falls in the first world. The number is padded to two digits, and 150 and 151
    // stand on either side of the step from 10 to 11.
    for (const Case c : {Case{0, "miniMap01"}, Case{1, "miniMap01"}, Case{15, "miniMap01"}, Case{16, "miniMap02"},
                         Case{150, "miniMap10"}, Case{151, "miniMap11"}})
        EXPECT_EQ(Board::MiniMapName(c.level), c.picture) << c.level;
}

TEST_F(BoardTest, OnlyACookieLevelHasACookiePool) {
    LevelInfo level = LevelOf({"B"});
    board().InitPooling(&level);
    board().InitPooling(nullptr); // the random board's
    // Spawning from a name that has no pool answers null, which is how the test sees that neither
    // call above made one.
    EXPECT_EQ(SimplePool::Spawn("Cookie", {}, 0), nullptr);
    level.m_LevelTarget.m_TargetType = LevelTargetType::COOKIE;
    board().InitPooling(&level);
    EXPECT_NE(SimplePool::Spawn("Cookie", {}, 0), nullptr);
}

TEST_F(BoardTest, EveryShippedLevelBuildsWithTheFloorsOfItsFile) {
    int built = 0;
    for (const auto& entry : std::filesystem::directory_iterator(WOBBLE_LEVELS_DIR)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const auto level = LevelInfo::LoadFromJson(text);
        ASSERT_TRUE(level) << entry.path();
        board().ReleaseLevel();
        board().CreateBoardFromLevelInfo(*level);
        for (int r = 0; r < level->m_Height; ++r)
            for (int c = 0; c < level->m_Width; ++c)
                EXPECT_EQ(At(r, c).cellType(), level->m_CellType[std::size_t(level->Index(r, c))])
                    << entry.path().filename() << " " << r << "," << c;
        ++built;
    }
    // With an empty folder the loop would check nothing and pass, so a least number of levels is
    // asked for.
    EXPECT_GE(built, 22);
}

} // namespace
} // namespace wc
