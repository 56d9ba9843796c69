// Every level the game ships is a document the game itself would write, with a drop-rule file beside it whose every
// line is sound, and every fish in it has a picture.
#include "board/drop_rule.h"
#include "board/fixtures.h"
#include "board/level_info.h"
#include "tests/support/log_capture.h"
#include "tests/support/read_whole.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <regex>
#include <string>

namespace wc {
namespace {

namespace fs = std::filesystem;

using wc::testing::ReadWhole;

TEST(LevelFiles, EachLoadsWritesBackToTheSameBytesAndHasItsRules) {
    const fs::path folder = WOBBLE_LEVELS_DIR;
    const std::regex levelName(R"((ev_)?[1-9][0-9]*\.json)");
    int levels = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".json") continue;
        ++levels;
        EXPECT_TRUE(std::regex_match(name, levelName)) << name << " is not a level's asset name";
        const std::string text = ReadWhole(entry.path());
        std::string problem;
        const auto level = LevelInfo::LoadFromJson(text, &problem);
        ASSERT_TRUE(level) << name << ": " << problem;
        EXPECT_EQ(level->ToJson(), text) << name << " is not in the form the game writes";
        for (const FishInfo& fish : level->m_FishLish) // a block without a picture would hide its fish
            EXPECT_TRUE(FishShapeOf(fish.width, fish.height))
                << name << ": the fish at row " << fish.row << ", column " << fish.col << " is " << fish.width << " by "
                << fish.height << ", a shape with no picture";
        const fs::path rules = folder / (entry.path().stem().string() + "_rule.txt");
        EXPECT_TRUE(fs::exists(rules)) << name << " has no drop-rule file";
        DropRule drop;
        const testing::LogCapture log;
        drop.Read(ReadWhole(rules));
        EXPECT_TRUE(drop.m_Rule) << rules.filename() << " has no board-wide rule";
        EXPECT_TRUE(log.Problems().empty()) << rules.filename() << " has broken lines:\n" << log.All();
    }
    if (levels == 0) GTEST_SKIP() << "no levels yet";
}

} // namespace
} // namespace wc
