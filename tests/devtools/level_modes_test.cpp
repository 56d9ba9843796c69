// The level mode list: one line a main level, read from the level archive, so that the map skins every level
// button by its own level's goal, also past a level the archive lacks.
#include "core/game_manager.h"
#include "devtools/level_modes.h"
#include "tests/devtools/loose_levels.h"

#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using wc::GameManager;
using wc::testing::ReadWhole;

constexpr int MAX_LEVEL = 625;

// Splits a list into its lines, each of which must end in a line feed.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find('\n', from)) != std::string::npos; from = at + 1)
        lines.push_back(text.substr(from, at - from));
    EXPECT_EQ(from, text.size()) << "the last line ends in a line feed";
    return lines;
}

class LevelModes : public wc::testing::LooseLevels {
protected:
    LevelModes() : LooseLevels("wobblecrest-level-modes", "level_modes_test") {}
};

TEST_F(LevelModes, EveryLevelHasItsOwnLineEvenPastAMissingOrBrokenOne) {
    // Shipped levels 1 (order), 3 (fish), 5 (cookies), 12 (the queen), and the first chicken run.
    struct Case {
        int level;
        int shipped; // 0: no file; -1: a broken file
        std::string line;
    };
    const std::vector<Case> cases{
        {1, 1, "ORDER"},  {2, 0, ""},      {3, 6, "ICE_CREAM"}, {4, -1, ""},
        {5, 9, "COOKIE"}, {6, 36, "BOSS"}, {7, 0, ""},          {MAX_LEVEL, 1, "ORDER"},
    };
    for (const Case& c : cases) {
        if (c.shipped > 0) Ship(c.shipped, c.level);
        if (c.shipped < 0) std::ofstream(m_Dir / "levels" / fmt::format("{}.json", c.level)) << "{\"m_Cell";
    }
    const std::vector<std::string> lines = Lines(wc::LevelModeText(Start(m_Dir / "levels")));
    ASSERT_EQ(lines.size(), std::size_t(MAX_LEVEL));
    for (const Case& c : cases)
        EXPECT_EQ(lines[std::size_t(c.level - 1)], c.line) << "level " << c.level;
    for (int level = 8; level < MAX_LEVEL; ++level)
        EXPECT_EQ(lines[std::size_t(level - 1)], "") << "level " << level;
}

TEST_F(LevelModes, TheShippedLevelsGiveTheListTheGameShipsAndReadsBack) {
    GameManager& gm = Start(WOBBLE_LEVELS_DIR);
    std::string problem;
    ASSERT_TRUE(wc::ReadAllLevelMode(gm, m_Dir / "data", &problem)) << problem;
    const fs::path written = m_Dir / "data" / "Resources" / "LevelMode.txt";
    EXPECT_EQ(wc::GetLevelPath(m_Dir / "data") / "LevelMode.txt", written);
    const std::string text = ReadWhole(written);
    const std::vector<std::string> lines = Lines(text);
    ASSERT_EQ(lines.size(), std::size_t(MAX_LEVEL));
    const std::map<std::string, int> known{
        {"ORDER", 0}, {"ICE_CREAM", 0}, {"COOKIE", 0}, {"BOSS", 0}, {"CHICKEN_RUN", 0}};
    for (int level = 1; level <= MAX_LEVEL; ++level) {
        const std::string& line = lines[std::size_t(level - 1)];
        if (gm.HasMap(std::to_string(level)))
            EXPECT_TRUE(known.contains(line)) << "level " << level << ": " << line;
        else
            EXPECT_EQ(line, "") << "level " << level;
    }
    EXPECT_EQ(lines[0], "ORDER");
    EXPECT_EQ(lines[35], "BOSS");
    // The build ships this very list in the content, where the game manager reads it.
    EXPECT_EQ(ReadWhole(fs::path(WOBBLE_CONTENT_DIR) / "texts" / "LevelMode.txt"), text);
}

TEST_F(LevelModes, AWriteThatCannotLandSaysWhy) {
    GameManager& gm = Start(WOBBLE_LEVELS_DIR);
    std::ofstream(m_Dir / "data") << "a file where the folder should be";
    std::string problem;
    EXPECT_FALSE(wc::ReadAllLevelMode(gm, m_Dir / "data", &problem));
    EXPECT_NE(problem.find("LevelMode.txt"), std::string::npos) << problem;
}

} // namespace
