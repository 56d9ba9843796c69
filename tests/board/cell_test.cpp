// A cell: its floor and checkerboard pictures, what blocks it, conveyor steps and its lock layer.
#include "board/cell.h"
#include "board/tile.h"
#include "core/simple_pool.h"
#include "tests/core/core_test_support.h"

#include <array>
#include <gtest/gtest.h>
#include <string>

namespace wc {
namespace {

// Tests one cell by itself in a small scene: the pictures it answers with, when it blocks, how its
// piece and lock come and go, where a conveyor floor leads and what a hit leaves behind. The
// fixture fills a look with readable picture names, loads a scene whose setup makes the cell, and
// readies a pool from which PieceOn draws pieces. The tests then call the cell directly and take
// it through several states in a row, so later checks often rest on what earlier lines left on it.
class CellTest : public testing::RunTest {
protected:
    CellTest() {
        // The name carries the floor's enum number, so the "floor_5" expected for CELL_ICE2 also
        // pins that value.
        for (int t = 0; t < CELL_TYPE_COUNT; ++t)
            m_Look.m_CellSprites[std::size_t(t)] = "floor_" + std::to_string(t);
        m_Look.m_CellSprites[0] = "";
        m_Look.m_EventPathSprite = {"path_a", "path_b"};
        m_Look.m_SpriteList = {"even", "odd"};
        m_Look.m_NetLockSprite = "net";
        m_Look.m_LockSprite = "drizzle";
        // The look is filled before the load because the setup hands it to the cell. m_Cell stays
        // null until this setup has run.
        Load("PlayScene", [this](engine::World& w, engine::Scene&) {
            m_Cell = &w.CreateObject("Cell").AddComponent<Cell>(m_Look);
            w.CreateObject("Pools");
        });
        SimplePool::Init({"Tile",
                          [this](engine::World& w, engine::GameObject* parent) -> engine::GameObject& {
                              engine::GameObject& o = w.CreateObject("Tile", parent);
                              o.AddComponent<Tile>(m_TileLook);
                              return o;
                          }},
                         1, "Tile");
        Steps(1);
    }
    // Links both ways, cell to piece and piece to cell, as two separate calls. The returned
    // reference lets a test change the piece's kind while it stays on the cell.
    Tile& PieceOn(Cell& cell, TileType type) {
        engine::GameObject* piece = SimplePool::Spawn("Tile", {}, 0);
        Tile& tile = *piece->GetComponent<Tile>();
        tile.SetTile(type, 0);
        cell.SetTile(&tile);
        tile.SetCellOwner(&cell);
        return tile;
    }

    CellLook m_Look;
    TileLook m_TileLook;
    Cell* m_Cell = nullptr;
};

TEST_F(CellTest, TheFloorChoosesItsPictureAndTheSquareFollowsTheCheckerboard) {
    Cell& cell = *m_Cell;
    // Row and column add up to 5, which gives the second picture, "odd"; at 2, 2 below they add up
    // to 4 and give "even".
    cell.SetPosition({2, 3});
    cell.SetCell(CellType::CELL_ICE2);
    EXPECT_EQ(cell.FloorPicture(), "floor_5");
    EXPECT_TRUE(cell.FloorShown());
    EXPECT_EQ(cell.BackgroundPicture(), "odd");
    cell.SetPosition({2, 2});
    cell.SetCell(CellType::CELL_CHICKEN_PATH);
    // Either path picture is accepted, so the test does not depend on which one the cell picks.
    EXPECT_TRUE(cell.FloorPicture() == "path_a" || cell.FloorPicture() == "path_b") << cell.FloorPicture();
    EXPECT_EQ(cell.BackgroundPicture(), "even");
    cell.SetEmpty(false);
    EXPECT_FALSE(cell.FloorShown());

    // The piece has to be on the cell before the floor becomes a hole, since the checks below are
    // about SetCell clearing it away.
    const Tile& piece = PieceOn(cell, TileType::COLOR);
    cell.SetCell(CellType::CELL_INVALID);
    EXPECT_TRUE(cell.IsEmpty()) << "a hole holds no piece";
    EXPECT_FALSE(cell.BackgroundShown());
    EXPECT_FALSE(piece.Object().ActiveSelf()) << "the piece went back to its pool";
    // Getting the same object back shows that it was returned to the pool and not merely switched
    // off.
    EXPECT_EQ(SimplePool::Spawn("Tile", {}, 0), &piece.Object()) << "and comes out of it again";
}

TEST_F(CellTest, NetsHolesAndUnmovablePiecesBlockAndNothingElse) {
    Cell& cell = *m_Cell;
    cell.SetCell(CellType::CELL_NORMAL);
    EXPECT_FALSE(cell.IsBlock());
    Tile& piece = PieceOn(cell, TileType::COLOR);
    EXPECT_FALSE(cell.IsBlock());
    EXPECT_TRUE(cell.IsAbleToShuffle());
    // Only the piece is changed, with no call on the cell, so IsBlock has to answer from the
    // piece's present kind.
    piece.SetTile(TileType::JAM, 0);
    EXPECT_TRUE(cell.IsBlock()) << "jam does not move";
    EXPECT_FALSE(cell.IsAbleToShuffle());
    // Back to a movable piece, so that from here on only the lock layer can block the cell.
    piece.SetTile(TileType::COLOR, 1);

    cell.SetUpperTile(UpperTileType::NUTELLA_LOCK);
    EXPECT_FALSE(cell.IsBlock()) << "a drizzle never blocks";
    cell.SetUpperTile(UpperTileType::WIRE_LOCK);
    EXPECT_TRUE(cell.IsBlock());
    EXPECT_TRUE(cell.HasNetLock());
    cell.RemoveUpperTile();
    EXPECT_FALSE(cell.IsBlock());
}

TEST_F(CellTest, ALockIsMadeOnceAndReadsAsNoneOnceItIsGone) {
    Cell& cell = *m_Cell;
    cell.SetUpperTile(UpperTileType::NUTELLA_LOCK);
    UpperTile* lock = cell.GetUpperTile();
    ASSERT_NE(lock, nullptr);
    // Setting a second kind must reuse the lock object, so a pointer taken earlier, like the one
    // held here, stays good.
    cell.SetUpperTile(UpperTileType::WIRE_LOCK);
    EXPECT_EQ(cell.GetUpperTile(), lock) << "the layer takes the new kind";
    EXPECT_EQ(lock->Type(), UpperTileType::WIRE_LOCK);
    EXPECT_EQ(lock->m_CellOwner, &cell);
    // Taken down with the level, the lock leaves no link behind in the cell.
    world.Destroy(lock->Object());
    // The lock was destroyed from outside, without RemoveUpperTile, so the cell has to notice by
    // itself that it is gone.
    EXPECT_EQ(cell.GetUpperTile(), nullptr);
    EXPECT_FALSE(cell.HasNetLock());
}

TEST_F(CellTest, AConveyorFloorStepsTheWayItPoints) {
    struct Case {
        CellType floor;
        int row, col;
    };
    const std::array<Case, 5> cases{{
        {CellType::CONVEYOR_UP, 3, 4},
        {CellType::CONVEYOR_DOWN, 5, 4},
        {CellType::CONVEYOR_LEFT, 4, 3},
        {CellType::CONVEYOR_RIGHT, 4, 5},
        {CellType::CELL_NORMAL, 4, 4},
    }};
    for (const Case& c : cases) {
        m_Cell->SetCell(c.floor);
        // GetConvayorNext changes both numbers in place, so each case starts afresh from 4, 4. Up
        // lowers the row to 3, and a plain floor leaves both as they were.
        int row = 4, col = 4;
        m_Cell->GetConvayorNext(row, col);
        EXPECT_EQ(row, c.row) << int(c.floor);
        EXPECT_EQ(col, c.col) << int(c.floor);
        EXPECT_EQ(m_Cell->IsConvayor(), c.floor != CellType::CELL_NORMAL);
    }
}

TEST_F(CellTest, AHitPeelsOneLayerAndANetBreaksWithIt) {
    using C = CellType;
    struct Case {
        CellType before, after;
    };
    // Layered floors lose one step a hit, such as CELL_COOKIE1 to CELL_COOKIE, while conveyor,
    // random and chicken path floors stay as they are.
    const Case cases[] = {
        {C::CELL_COOKIE, C::CELL_NORMAL},      {C::CELL_COOKIE1, C::CELL_COOKIE},
        {C::CELL_NUTELLA, C::CELL_NORMAL},     {C::CELL_ICE1, C::CELL_NORMAL},
        {C::CELL_ICE2, C::CELL_ICE1},          {C::CELL_ICE3, C::CELL_ICE2},
        {C::CELL_GREEN_JELLY, C::CELL_NORMAL}, {C::CELL_RED_JELLY, C::CELL_NORMAL},
        {C::CELL_NORMAL, C::CELL_NORMAL},      {C::CONVEYOR_LEFT, C::CONVEYOR_LEFT},
        {C::CELL_RANDOM, C::CELL_RANDOM},      {C::CELL_CHICKEN_PATH, C::CELL_CHICKEN_PATH},
    };
    Cell& cell = *m_Cell;
    for (const Case& c : cases) {
        cell.SetCell(c.before);
        // Each case gets a fresh net, also where the floor does not change, which shows that the
        // net breaks whatever lies under it.
        cell.SetUpperTile(UpperTileType::WIRE_LOCK);
        cell.Explode();
        EXPECT_EQ(cell.cellType(), c.after) << int(c.before);
        EXPECT_EQ(cell.GetUpperTile(), nullptr) << "the net goes with the same hit";
    }
    // Three hits take three-layer ice down to the bare floor, one layer each.
    cell.SetCell(C::CELL_ICE3);
    // The floor is not set again between hits, so each one works on what the last one left.
    for (const CellType expected : {C::CELL_ICE2, C::CELL_ICE1, C::CELL_NORMAL}) {
        cell.Explode();
        EXPECT_EQ(cell.cellType(), expected);
    }
    // A drizzle layer is not broken by hits.
    cell.SetUpperTile(UpperTileType::NUTELLA_LOCK);
    cell.Explode();
    // Fatal on purpose, as the next line reads through the pointer.
    ASSERT_NE(cell.GetUpperTile(), nullptr);
    EXPECT_EQ(cell.GetUpperTile()->Type(), UpperTileType::NUTELLA_LOCK);
}

} // namespace
} // namespace wc
