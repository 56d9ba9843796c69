// Chocolate, candy bags and fish through the real explosion of a piece: a chocolate piece pours chocolate floor over
// its 3 by 3 block and a chocolate ball over its own cell, the pieces on the new floors stay and a peeled floor flies
// to a chocolate order; a bursting candy bag fills the diagonal neighbours that take a piece with plain pieces of its
// colour, which slide out of the bag's cell; a fish is freed once the last ice of its block is gone, however far
// its block runs off the board.
#include "board/cell_types.h"
#include "goals/candy_bag_burst.h"
#include "goals/chocolate_floor.h"
#include "goals/fish_release.h"
#include "goals/guest_mode.h"
#include "match/formation.h"
#include "mode_fixture.h"
#include "scenes/chocolate_templates.h"

#include <climits>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace wc {
namespace {

using Rows = std::vector<std::string>;

constexpr int OWN_COLOUR = 9; // a plain piece of a colour no other piece has

// Pieces as letters: "BOPGRY" plain pieces of colours 0 to 5, '.' a plain piece of a colour of its own, 'c' a
// chocolate ball, 'n' a chocolate piece, '0' to '5' a candy bag of that colour, 'v' a striped piece, 'w' a wrapped
// one, 'x' a colour bomb, 'j' jam, 'k' a three-tier cream cake, '_' no piece, '#' a hole.
const std::map<char, TileType> KINDS = {
    {'c', TileType::CHOCOLATE_BALL}, {'n', TileType::NUTELLA}, {'v', TileType::VERTICAL},   {'w', TileType::WRAPPED},
    {'x', TileType::BOMB},           {'j', TileType::JAM},     {'k', TileType::CREAMCAKE_1}};
// Floors as letters: '.' plain, 'n' chocolate, 'k' a cookie, 'K' a cookie of two layers, 'i' ice, '#' a hole.
const std::map<char, CellType> FLOORS = {{'.', CellType::CELL_NORMAL}, {'n', CellType::CELL_NUTELLA},
                                         {'k', CellType::CELL_COOKIE}, {'K', CellType::CELL_COOKIE1},
                                         {'i', CellType::CELL_ICE1},   {'#', CellType::CELL_INVALID}};

class ChocolateAndBagsTest : public testing::ModeFixture {
protected:
    ChocolateAndBagsTest() {
        m_Spread = ChocolateTemplates().at(CHOCOLATE_SPREAD_POOL);
        SimplePool::Preload(m_Spread, 1, CHOCOLATE_SPREAD_POOL);
    }

    // A level of that target with these pieces (and, when given, these floors); play is not started, so that the
    // board never judges the level meanwhile.
    void Lay(const LevelTarget& target, const Rows& pieces, const Rows& floors = {}) {
        Rows plain = pieces;
        for (std::string& row : plain)
            for (char& mark : row)
                if (std::string("BOPGRY#_").find(mark) == std::string::npos) mark = '.';
        Play(target, plain, false);
        for (int r = 0; r < int(pieces.size()); ++r)
            for (int c = 0; c < int(pieces[std::size_t(r)].size()); ++c) {
                const char mark = pieces[std::size_t(r)][std::size_t(c)];
                Tile* piece = At(r, c).GetTile();
                if (mark == '.') piece->SetTile(TileType::COLOR, OWN_COLOUR);
                if (mark >= '0' && mark <= '5') piece->SetTile(TileType::CANDYBAG, mark - '0');
                if (const auto kind = KINDS.find(mark); kind != KINDS.end()) piece->SetTile(kind->second, 0);
                if (!floors.empty()) At(r, c).SetCell(FLOORS.at(floors[std::size_t(r)][std::size_t(c)]));
            }
        Steps(1);
    }
    void Lay(const Rows& pieces, const Rows& floors = {}) { Lay(Target(LevelTargetType::ORDER, 10), pieces, floors); }

    // The pieces as `Lay` draws them; a plain piece of any colour beyond the six is '.'.
    Rows Pieces() {
        Rows rows;
        for (int r = 0; r < board().Height(); ++r) {
            std::string row;
            for (int c = 0; c < board().Width(); ++c) {
                const Tile* piece = At(r, c).GetTile();
                char mark = At(r, c).IsInvalid() ? '#' : '_';
                if (piece && piece->Type() == TileType::COLOR)
                    mark = piece->Color() >= 0 && piece->Color() < 6 ? "BOPGRY"[piece->Color()] : '.';
                else if (piece && piece->Type() == TileType::CANDYBAG)
                    mark = char('0' + piece->Color());
                else if (piece)
                    for (const auto& [letter, kind] : KINDS)
                        if (kind == piece->Type()) mark = letter;
                row += mark;
            }
            rows.push_back(row);
        }
        return rows;
    }
    Rows Floors() {
        Rows rows;
        for (int r = 0; r < board().Height(); ++r) {
            std::string row;
            for (int c = 0; c < board().Width(); ++c)
                for (const auto& [letter, floor] : FLOORS)
                    if (floor == At(r, c).cellType()) row += letter;
            rows.push_back(row);
        }
        return rows;
    }
    // The piece at (row, col) explodes as a blast or a booster sets it off, in an explosion round of its own.
    void SetOff(int row, int col) {
        board().ResetExplodeFlag();
        At(row, col).GetTile()->StartExplode(false, glm::vec3(0), true, false);
    }

    engine::Template m_Spread;
};

struct BagCase {
    const char* name;
    Rows before;
    BoardPosition bag;
    Rows after;
};

TEST_F(ChocolateAndBagsTest, ABurstingBagFillsOnlyTheDiagonalsThatTakeAPieceWithPiecesOfItsColour) {
    const std::vector<BagCase> cases = {
        {"a corner bag of colour 3: only its inner diagonal", {"3..", "...", "..."}, {0, 0}, {"_..", ".G.", "..."}},
        {"a bag in the middle: all four diagonals", {"...", ".1.", "..."}, {1, 1}, {"O.O", "._.", "O.O"}},
        {"striped and wrapped pieces are replaced, an empty cell is filled",
         {"v.w", ".4.", "_.."},
         {1, 1},
         {"R.R", "._.", "R.R"}},
        {"jam, a hole, a bomb and a chocolate ball stay", {"j.#", ".5.", "x.c"}, {1, 1}, {"j.#", "._.", "x.c"}},
        {"a cream cake and another bag stay; only the free diagonal fills",
         {"k.2", ".0.", "..."},
         {1, 1},
         {"k.2", "._.", "B.B"}},
        {"a bag on the bottom edge fills the row above only", {".....", "..2.."}, {1, 2}, {".P.P.", ".._.."}},
    };
    for (const BagCase& test : cases) {
        SCOPED_TRACE(test.name);
        Lay(test.before);
        SetOff(test.bag.row(), test.bag.col());
        Steps(30); // the newcomers walk in and the pieces they replaced are gone
        EXPECT_EQ(Pieces(), test.after);
        for (int r = 0; r < board().Height(); ++r)
            for (int c = 0; c < board().Width(); ++c)
                if (const Tile* piece = At(r, c).GetTile()) {
                    EXPECT_EQ(piece->CellOwner(), &At(r, c)) << r << "," << c;
                    EXPECT_TRUE(piece->Object().ActiveSelf()) << r << "," << c;
                }
    }
}

TEST_F(ChocolateAndBagsTest, ABagPieceSlidesOutOfTheBagsCellAndThePieceItReplacesLeavesATenthOfASecondLater) {
    Lay({"3..", "...", "..."});
    Tile* old = At(1, 1).GetTile();
    const glm::vec3 bagRest = At(0, 0).Object().Position() + glm::vec3(0, 0, -0.5f);
    const glm::vec3 rest = At(1, 1).Object().Position() + glm::vec3(0, 0, -0.5f);
    SetOff(0, 0);
    Steps(1); // the explosion waits for the end of its frame before the burst
    Tile* piece = At(1, 1).GetTile();
    ASSERT_NE(piece, nullptr);
    ASSERT_NE(piece, old);
    EXPECT_EQ(piece->Type(), TileType::COLOR);
    EXPECT_EQ(piece->Color(), 3);
    EXPECT_LT(glm::distance(piece->Object().Position(), bagRest), glm::distance(piece->Object().Position(), rest))
        << "it starts at the bag";
    EXPECT_TRUE(piece->IsMoving());
    EXPECT_EQ(old->CellOwner(), nullptr) << "the replaced piece no longer belongs to the cell";
    EXPECT_TRUE(old->Object().ActiveSelf()) << "it is still in view under the newcomer";
    Steps(8);
    EXPECT_FALSE(old->Object().ActiveSelf()) << "back in its pool after a tenth of a second";
    Steps(30);
    EXPECT_FALSE(piece->IsMoving());
    EXPECT_LT(glm::distance(piece->Object().Position(), rest), 0.01f) << "it has slid onto its cell";
}

struct ChocolateCase {
    const char* name;
    LevelTargetType mode;
    Rows pieces, floors;
    BoardPosition burst;
    Rows after;
};

TEST_F(ChocolateAndBagsTest, ChocolatePoursOverItsBlockOnTheBoardAndLeavesCookiesANeedyLevelNeeds) {
    const std::vector<ChocolateCase> cases = {
        {"a chocolate piece at row 0 covers rows 0 and 1 of its three columns",
         LevelTargetType::ORDER,
         {".n...", ".....", "....."},
         {".....", ".....", "....."},
         {0, 1},
         {"nnn..", "nnn..", "....."}},
        {"a chocolate ball covers only its own cell",
         LevelTargetType::ORDER,
         {".....", "..c..", "....."},
         {".....", ".....", "....."},
         {1, 2},
         {".....", "..n..", "....."}},
        {"in a corner, next to a hole: only the valid cells on the board",
         LevelTargetType::ORDER,
         {"....", "...#", "...n"},
         {"....", "...#", "...."},
         {2, 3},
         {"....", "..n#", "..nn"}},
        {"whatever the floor was, outside a cookie level",
         LevelTargetType::ORDER,
         {"...", ".n.", "..."},
         {"kKi", ".n.", "..."},
         {1, 1},
         {"nnn", "nnn", "nnn"}},
        {"in a cookie level the cookie floors stay (the one under the piece cracks by its hit)",
         LevelTargetType::COOKIE,
         {"...", ".n.", "..."},
         {"kKi", ".k.", "..."},
         {1, 1},
         {"kKn", "nnn", "nnn"}},
        {"a chocolate ball on a cookie in a cookie level leaves the cookie's next layer",
         LevelTargetType::COOKIE,
         {"...", ".c.", "..."},
         {"...", ".K.", "..."},
         {1, 1},
         {"...", ".k.", "..."}},
    };
    for (const ChocolateCase& test : cases) {
        SCOPED_TRACE(test.name);
        LevelTarget target = Target(test.mode, 10);
        target.m_Cookie = 5;
        Lay(target, test.pieces, test.floors);
        std::vector<const Tile*> kept;
        for (int r = 0; r < board().Height(); ++r)
            for (int c = 0; c < board().Width(); ++c)
                if (BoardPosition{r, c} != test.burst) kept.push_back(At(r, c).GetTile());
        SetOff(test.burst.row(), test.burst.col());
        Steps(3); // the explosion pours its chocolate at the end of its first frame
        EXPECT_EQ(Floors(), test.after);
        // The pieces on the new floors stay where they were.
        std::size_t i = 0;
        for (int r = 0; r < board().Height(); ++r)
            for (int c = 0; c < board().Width(); ++c)
                if (BoardPosition{r, c} != test.burst) EXPECT_EQ(At(r, c).GetTile(), kept[i++]) << r << "," << c;
        EXPECT_EQ(At(test.burst.row(), test.burst.col()).GetTile(), nullptr) << "the chocolate itself is gone";
    }
}

TEST_F(ChocolateAndBagsTest, TheChocolateSpreadShowsAndGoesBackToItsPoolHalfASecondLater) {
    Lay({"...", ".n.", "..."});
    engine::GameObject* pour = SimplePool::Spawn(CHOCOLATE_SPREAD_POOL, glm::vec3(0), 0); // the pool's only one
    ASSERT_NE(pour, nullptr);
    SimplePool::Despawn(*pour);
    SetOff(1, 1);
    Steps(1);
    EXPECT_TRUE(pour->ActiveSelf());
    EXPECT_EQ(glm::vec2(pour->Position()), glm::vec2(At(1, 1).Object().Position()));
    EXPECT_EQ(pour->GetComponent<engine::Animator>()->CurrentState(), CHOCOLATE_SPREAD_STATE);
    Steps(int(CHOCOLATE_SPREAD_SECONDS * 60) + 1);
    EXPECT_FALSE(pour->ActiveSelf());
}

TEST_F(ChocolateAndBagsTest, AChocolateFloorPeeledByAHitFliesToAChocolateOrder) {
    LevelTarget target = Target(LevelTargetType::ORDER, 10);
    target.m_TypeNeed = {int(OrderType::CHOCOLATE)};
    target.m_Quantity = {3};
    Lay(target, {"...", ".n.", "..."});
    Steps(int(GuestMode::SET_UP_SECONDS * 60) + 2); // the order box fills
    ASSERT_EQ(Shown(), (std::vector<std::pair<int, int>>{{int(OrderType::CHOCOLATE), 3}}));
    SetOff(1, 1);
    Steps(2);
    ASSERT_EQ(At(0, 0).cellType(), CellType::CELL_NUTELLA);
    EXPECT_EQ(board().FishFlying(), 0) << "laying chocolate counts for nothing";

    SetOff(0, 0); // a plain piece on the new floor goes: its hit peels the chocolate
    SetOff(0, 1);
    EXPECT_EQ(At(0, 0).cellType(), CellType::CELL_NORMAL);
    EXPECT_EQ(board().FishFlying(), 2) << "each peeled floor sends a chocolate";
    EXPECT_GT(StepsUntil([&] { return board().FishFlying() == 0; }), 0);
    EXPECT_EQ(Shown(), (std::vector<std::pair<int, int>>{{int(OrderType::CHOCOLATE), 1}}));
}

TEST_F(ChocolateAndBagsTest, AFishIsFreedWhenTheLastIceOfItsBlockGoesHoweverFarTheBlockRunsOffTheBoard) {
    LevelTarget target = Target(LevelTargetType::ICE_CREAM, 10);
    target.m_IceCream = 4;
    Lay(target, {"...", "...", "..."}, {".i.", "...", "i.i"});
    struct Block {
        int row, col, width, height;
    };
    // Inside; hanging over the bottom right corner; anchored above and left of the board; as wide as numbers go.
    const std::vector<Block> blocks = {{2, 0, 1, 1}, {2, 2, 2, 2}, {-1, -1, 2, 2}, {0, 1, INT_MAX, 1}};
    for (const Block& b : blocks)
        board().AddFish(b.row, b.col, b.width, b.height);
    const auto listed = [&] {
        std::vector<int> left;
        for (const auto& handle : board().FishList())
            for (std::size_t i = 0; i < blocks.size(); ++i)
                if (const Fish* fish = handle.Get();
                    fish && fish->Position() == BoardPosition{blocks[i].row, blocks[i].col})
                    left.push_back(int(i));
        return left;
    };
    Fomation fm;
    fm.m_CellList = {{0, 1}, {0, 2}, {2, 2}};
    EXPECT_EQ(GetFishScore(board(), fm), 2) << "the wide fish's iced cell and the corner fish's";

    CheckFishFree(board());
    EXPECT_EQ(listed(), (std::vector<int>{0, 1, 3})) << "the fish with no ice on the board is free at once";
    At(2, 2).Explode();
    EXPECT_EQ(listed(), (std::vector<int>{0, 3})) << "the corner fish's only cell on the board has thawed";
    At(2, 0).Explode();
    EXPECT_EQ(listed(), (std::vector<int>{3}));
    At(0, 1).Explode();
    EXPECT_TRUE(listed().empty()) << "the wide fish's ice was all on row 0";
}

} // namespace
} // namespace wc
