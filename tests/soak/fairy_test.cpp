// A fairy that leaves the board at a save zone, in a move played through the real pipeline.
#include "board/tile.h"
#include "goals/mission_manager.h"
#include "soak_fixture.h"

#include <gtest/gtest.h>

namespace wc::testing {
namespace {

using FairyTest = SoakFixture;

// The refill hands a fairy that reached a save zone to the goal keeper (`OnFairyRelease`); outside a boss level no
// mode flies it away, and it once stood there on no cell for good. The soak first met it on level ev_2 (seed 1,
// move 1697).
TEST_F(FairyTest, AFairyThatLeftIsTakenDown) {
    LevelInfo li;
    li.m_LevelTarget.m_Moves = 5;
    m_Mission->SetMissionFromLevelInfo(li);
    Draw({"OBB", "BPG", "RYR"});
    At(2, 1).GetTile()->SetTile(TileType::FAIRY, 0); // on the save zone of the bottom row
    board().AddSaveZone(2, 1);
    for (int col = 0; col < board().Width(); ++col)
        board().AddSpawner(0, col, 0);
    board().CreateCellMapping();
    ASSERT_TRUE(PlayMove(At(1, 0), At(0, 0))) << "three blues in row 0, and the refill after them";
    ASSERT_EQ(board().GetCountOfTile(TileType::FAIRY, 0), 0) << "the fairy has left the board";
    for (const Tile* piece : ActivePieces())
        EXPECT_NE(piece->CellOwner(), nullptr) << piece->Object().Name() << " is out of its pool on no cell";
}

} // namespace
} // namespace wc::testing
