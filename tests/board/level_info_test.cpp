// The level document: its defaults, its written form, and the documents it refuses whole.
#include "board/level_info.h"

#include <array>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace wc {
namespace {

// A 2 by 1 level with one of everything the document holds.
LevelInfo Sample() {
    LevelInfo level;
    level.m_ID = 7;
    level.m_Width = 2;
    level.m_Height = 1;
    level.m_CellType = {CellType::CELL_NORMAL, CellType::CELL_INVALID};
    level.m_TileType = {TileType::RANDOM, TileType::NONE};
    level.m_UpperTileType = {UpperTileType::WIRE_LOCK, UpperTileType::NONE};
    level.m_TileColor = {9, 0}; // a colour outside 0 to 5 is kept as it is
    level.m_LevelTarget.m_TypeNeed = {2, 7};
    level.m_LevelTarget.m_Quantity = {20, 5};
    level.m_LevelTarget.m_Moves = 25;
    level.m_FishLish = {{0, 0, 1, 1}};
    level.m_WayList = {{1, 0, 3, true, false}};
    level.m_SpawnerList = {{0, 0, 2}};
    level.m_ConvayorLIst = {{1, 0, 1, 3}};
    level.m_SaveZoneList = {{0, 0, 0}};
    level.m_StartBoostList = {{0, 0, 4, 7}}; // out of range values are the editor's to keep
    return level;
}

TEST(LevelInfo, AnEmptyObjectIsTheDefaultLevel) {
    std::string problem;
    // A 9 by 9 default has no grids, which no board can be built from: the reader refuses it.
    EXPECT_FALSE(LevelInfo::LoadFromJson("{}", &problem));
    EXPECT_NE(problem.find("m_CellType"), std::string::npos) << problem;
    // With grids for its 81 cells, and a stranger member, it reads as the defaults.
    std::string grid = "[1";
    for (int i = 1; i < 81; ++i)
        grid += ",1";
    grid += "]";
    const std::string doc = R"({"m_CellType":)" + grid + R"(,"m_TileType":)" + grid + R"(,"m_UpperTileType":)" + grid +
                            R"(,"m_TileColor":)" + grid + R"(,"m_Unknown":{"x":[1]}})";
    const auto level = LevelInfo::LoadFromJson(doc, &problem);
    ASSERT_TRUE(level) << problem;
    EXPECT_EQ(level->m_ID, 1);
    EXPECT_EQ(level->m_Width, 9);
    EXPECT_EQ(level->m_Height, 9);
    EXPECT_EQ(level->m_LevelTarget, LevelTarget{});
    EXPECT_TRUE(level->m_FishLish.empty() && level->m_WayList.empty() && level->m_StartBoostList.empty());
}

TEST(LevelInfo, WritesItsMembersInOrderWithNoWhitespaceAndReadsThemBack) {
    const LevelInfo level = Sample();
    const std::string text = level.ToJson();
    EXPECT_EQ(text, R"({"m_ID":7,"m_Width":2,"m_Height":1,"m_CellType":[1,0],"m_TileType":[-1,0],)"
                    R"("m_UpperTileType":[1,0],"m_TileColor":[9,0],"m_LevelTarget":{"m_TargetType":0,)"
                    R"("m_TypeNeed":[2,7],"m_Quantity":[20,5],"m_Fairies":0,"m_IceCream":0,"m_Cookie":0,)"
                    R"("m_Moves":25,"m_Star1":0,"m_Star2":0,"m_Star3":0},"m_FishLish":[{"col":0,"row":0,)"
                    R"("width":1,"height":1}],"m_WayList":[{"col":1,"row":0,"id":3,"isout":true,"visible":false}],)"
                    R"("m_SpawnerList":[{"col":0,"row":0,"id":2}],"m_ConvayorLIst":[{"col":1,"row":0,"prev":1,)"
                    R"("next":3}],"m_SaveZoneList":[{"col":0,"row":0,"id":0}],"m_StartBoostList":[{"col":0,)"
                    R"("row":0,"type":4,"direction":7}]})");
    EXPECT_EQ(LevelInfo::LoadFromJson(text), level);

    const auto file = std::filesystem::temp_directory_path() / ("wobblecrest-level-" + std::to_string(getpid()));
    ASSERT_TRUE(level.Save(file));
    EXPECT_EQ(LevelInfo::Load(file), level);
    std::filesystem::remove(file);
    EXPECT_FALSE(LevelInfo::Load(file)) << "a missing file";
}

TEST(LevelInfo, RefusesWholeWhatNoBoardCanBeBuiltFrom) {
    const std::string good = Sample().ToJson();
    const auto with = [&](std::string_view from, std::string_view to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    const std::array<std::string, 20> broken = {
        "",
        "[1,2]",
        good.substr(0, good.size() / 2),             // truncated
        with(R"("m_Width":2)", R"("m_Width":0)"),    // no columns
        with(R"("m_Width":2)", R"("m_Width":10)"),   // too wide
        with(R"("m_Height":1)", R"("m_Height":-3)"), // no rows
        with(R"("m_CellType":[1,0])", R"("m_CellType":[1])"),
        with(R"("m_TileColor":[9,0])", R"("m_TileColor":[])"),
        with(R"("m_CellType":[1,0])", R"("m_CellType":[1,16])"), // a floor past the last
        with(R"("m_CellType":[1,0])", R"("m_CellType":[-1,0])"),
        with(R"("m_TileType":[-1,0])", R"("m_TileType":[999,0])"), // a piece kind past the last
        with(R"("m_TileType":[-1,0])", R"("m_TileType":[-1,29])"),
        with(R"("m_TileType":[-1,0])", R"("m_TileType":[-7,0])"),
        with(R"("m_TileType":[-1,0])", R"("m_TileType":[-2,0])"),
        with(R"("m_UpperTileType":[1,0])", R"("m_UpperTileType":[3,0])"), // a lock layer past the last
        with(R"("m_UpperTileType":[1,0])", R"("m_UpperTileType":[1,-1])"),
        with(R"("m_ID":7)", R"("m_ID":"seven")"),       // a member of the wrong type
        with(R"("m_WayList":[)", R"("m_WayList":[7,)"), // a record that is not an object
        with(R"("m_Width":2)", R"("m_Width":2e300)"),   // a number no integer holds
        with(R"("isout":true)", R"("isout":1)"),        // a truth value that is a number
    };
    for (const std::string& text : broken) {
        std::string problem;
        EXPECT_FALSE(LevelInfo::LoadFromJson(text, &problem)) << text;
        EXPECT_FALSE(problem.empty()) << text;
    }
    // The first and the last value of each enumeration are kept.
    EXPECT_TRUE(LevelInfo::LoadFromJson(with(R"("m_TileType":[-1,0])", R"("m_TileType":[-1,28])")));
    EXPECT_TRUE(LevelInfo::LoadFromJson(with(R"("m_UpperTileType":[1,0])", R"("m_UpperTileType":[2,0])")));
}

TEST(LevelInfo, PreparingForPlayCountsTheFishAndBothCookieFloors) {
    LevelInfo level = Sample();
    level.m_CellType = {CellType::CELL_COOKIE, CellType::CELL_COOKIE1};
    level.m_LevelTarget.m_Cookie = 9;
    level.m_LevelTarget.m_IceCream = 4;
    EXPECT_EQ(CountCookie(level), 2);
    level.PrepareForPlay();
    EXPECT_EQ(level.m_LevelTarget.m_Cookie, 2);
    EXPECT_EQ(level.m_LevelTarget.m_IceCream, 1);
}

} // namespace
} // namespace wc
