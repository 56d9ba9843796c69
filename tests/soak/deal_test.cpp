// A level dealt without a single legal move, loaded and played as the soak plays every level.
#include "board/level_info.h"
#include "engine/random.h"
#include "soak_fixture.h"

#include <filesystem>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace wc::testing {
namespace {

constexpr std::uint64_t SEEDS = 30; // deals of several seeds, some of whose reshuffles make lines

// Diagonal stripes of five colours: no swap makes a line.
// clang-format off
const std::vector<std::string> STRIPES{
    "BPROGBPRO",
    "OGBPROGBP",
    "PROGBPROG",
    "GBPROGBPR",
    "ROGBPROGB",
    "BPROGBPRO",
    "OGBPROGBP",
    "PROGBPROG",
    "GBPROGBPR",
};
// clang-format on

class DealTest : public SoakFixture {
protected:
    // Level 1 with every cell open, a spawner atop each column and the pieces as drawn, written to the content
    // folder, which the game searches before the level folder.
    void WriteLevelOne(const std::vector<std::string>& rows) {
        const auto shipped = m_Content->ReadMap("1");
        ASSERT_TRUE(shipped);
        std::optional<LevelInfo> li = LevelInfo::LoadFromJson(*shipped);
        ASSERT_TRUE(li);
        li->m_SpawnerList.clear();
        li->m_WayList.clear();
        for (int row = 0; row < li->m_Height; ++row)
            for (int col = 0; col < li->m_Width; ++col) {
                const auto i = std::size_t(li->Index(row, col));
                li->m_CellType[i] = CellType::CELL_NORMAL;
                li->m_TileType[i] = TileType::COLOR;
                li->m_TileColor[i] = int(std::string("BOPGRY").find(rows[std::size_t(row)][std::size_t(col)]));
                li->m_UpperTileType[i] = UpperTileType::NONE;
                if (row == 0) li->m_SpawnerList.push_back({col, row, 0});
            }
        std::filesystem::create_directories(m_Dir / "maps");
        ASSERT_TRUE(li->SaveToJson(m_Dir / "maps" / "1.json"));
    }
};

// The board reshuffles a deal without a move during the intro and holds the first move until the shuffled pieces
// have landed and the lines they made are cleared; the soak once swapped while they still fell (seed 3, level ev_3,
// move 19065).
TEST_F(DealTest, ALevelDealtWithoutAMoveTakesItsFirstMoveOnceItsReshuffleHasLanded) {
    WriteLevelOne(STRIPES);
    for (std::uint64_t seed = 1; seed <= SEEDS; ++seed) {
        SCOPED_TRACE(fmt::format("seed {}", seed));
        world.GameRandom().Reseed(seed);
        ASSERT_TRUE(LoadLevel({1, false})) << "the reshuffle leaves a legal move";
        EXPECT_NE(Rows(), STRIPES);
        std::vector<std::string> broken = BrokenInvariants();
        EXPECT_TRUE(broken.empty()) << "after the load:\n  " << fmt::format("{}", fmt::join(broken, "\n  "));

        const std::vector<std::pair<Cell*, Cell*>> legal = LegalMoves();
        ASSERT_FALSE(legal.empty());
        ASSERT_TRUE(PlayMove(*legal.front().first, *legal.front().second));
        broken = BrokenInvariants();
        EXPECT_TRUE(broken.empty()) << "after the first move:\n  " << fmt::format("{}", fmt::join(broken, "\n  "));
    }
}

} // namespace
} // namespace wc::testing
