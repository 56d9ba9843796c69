// The whole campaign as it ships: every main and event level has its document and its rules, builds on a board
// without a complaint, holds what its goal asks for, and comes back byte for byte from the board the editor saves.
#include "board/drop_rule.h"
#include "board/level_info.h"
#include "core/global_config.h"
#include "tests/board/board_fixture.h"
#include "tests/support/level_kinds.h"
#include "tests/support/log_capture.h"
#include "tests/support/read_whole.h"

#include <algorithm>
#include <filesystem>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace wc {
namespace {

namespace fs = std::filesystem;

using wc::testing::ReadWhole;

// Reads each shipped level from its two files and puts it through three checks: whether its goal
// can be met by what the files hold, whether a real board builds it without logging a problem, and
// whether the board's save equals the file text. The counting helpers scan the level's flat
// per-cell arrays and feed UnmetGoal, which answers with the first obstacle it meets or with
// nothing. Check turns that answer into a test failure and then goes on to the board. The last
// test builds no board and only compares which kinds the main levels show, in level order.
int CountKind(const LevelInfo& level, TileType kind) {
    return int(std::ranges::count(level.m_TileType, kind));
}

int CountFloor(const LevelInfo& level, CellType floor) {
    return int(std::ranges::count(level.m_CellType, floor));
}

// Whether the level's drops or its start board bring pieces of that colour.
bool Brings(const LevelInfo& level, const DropRule& rule, int colour) {
    // Colour numbers are looked up in m_ID as they stand; the same list holds the ids that
    // StringToID gives for letters.
    const auto drops = [colour](const Rule& r) { return std::ranges::find(r.m_ID, colour) != r.m_ID.end(); };
    if (rule.m_Rule && drops(*rule.m_Rule)) return true;
    if (std::ranges::any_of(rule.m_SpawnerRules, [&](const SpawnerRule& s) { return drops(s.m_Rule); })) return true;
    // The two arrays run in step. A colour number stored beside a tile that is not a COLOR piece
    // does not count.
    for (std::size_t i = 0; i < level.m_TileType.size(); ++i)
        if (level.m_TileType[i] == TileType::COLOR && level.m_TileColor[i] == colour) return true;
    return false;
}

// What keeps the level's goal out of reach on its own board, or none.
std::optional<std::string> UnmetGoal(const LevelInfo& level, const DropRule& rule) {
    const LevelTarget& target = level.m_LevelTarget;
    // Asked before the switch because it holds for every mode.
    if (target.m_Moves <= 0) return "it allows no moves";
    switch (target.m_TargetType) {
    case LevelTargetType::ORDER:
        // The loop below reads both lists with one index, so unequal lengths must be turned away
        // first.
        if (target.m_TypeNeed.empty() || target.m_TypeNeed.size() != target.m_Quantity.size())
            return "its orders and their counts do not pair up";
        for (std::size_t i = 0; i < target.m_TypeNeed.size(); ++i) {
            const int kind = target.m_TypeNeed[i], wanted = target.m_Quantity[i];
            if (wanted <= 0) return fmt::format("order {} wants nothing", kind);
            // Numbers from 0 up to COLOUR_COUNT - 1 are colours; the checks further down compare
            // the order with OrderType values instead.
            if (kind >= 0 && kind < COLOUR_COUNT && !Brings(level, rule, kind))
                return fmt::format("no piece of colour {} ever comes", kind);
            // Floor, piece or ball will do, and one is enough: the amount is not held against the
            // order, unlike cakes and gift boxes.
            const bool chocolate = CountFloor(level, CellType::CELL_NUTELLA) > 0 ||
                                   CountKind(level, TileType::NUTELLA) > 0 ||
                                   CountKind(level, TileType::CHOCOLATE_BALL) > 0;
            if (kind == int(OrderType::CHOCOLATE) && !chocolate) return "chocolate is ordered but none is there";
            // A cake on the board counts in whichever of its three kinds it starts, though the
            // order names only CREAMCAKE_3.
            const int cakes = CountKind(level, TileType::CREAMCAKE_1) + CountKind(level, TileType::CREAMCAKE_2) +
                              CountKind(level, TileType::CREAMCAKE_3);
            const bool cakesDrop =
                rule.m_Rule && std::ranges::find(rule.m_Rule->m_ID, Rule::StringToID("C")) != rule.m_Rule->m_ID.end();
            const bool cakesSpawn = std::ranges::any_of(rule.m_SpawnerRules, [](const SpawnerRule& s) {
                return std::ranges::find(s.m_Rule.m_ID, Rule::StringToID("C")) != s.m_Rule.m_ID.end();
            });
            // A shortfall matters only when no rule drops cakes: 5 ordered with 3 on the board
            // fails without a "C" in the rules and passes with one.
            if (kind == int(OrderType::CREAMCAKE_3) && cakes < wanted && !cakesDrop && !cakesSpawn)
                return fmt::format("{} cakes are ordered, {} are there and none drop", wanted, cakes);
            if (kind == int(OrderType::GREEN_JELLY) && CountKind(level, TileType::JELLY_SPLASH) == 0)
                return "green jelly is ordered but no fountain is there";
            // Only boxes on the start board count here; the drop rules are not asked.
            if (kind == int(OrderType::GIFT_BOX) && CountKind(level, TileType::GIFT_BOX) < wanted)
                return fmt::format("{} gift boxes are ordered, {} are there", wanted,
                                   CountKind(level, TileType::GIFT_BOX));
        }
        return std::nullopt;
    case LevelTargetType::COOKIE:
        // Asked before the comparison, since 0 kept against 0 on the board would pass as a match.
        if (CountCookie(level) == 0) return "a cookie level without cookies";
        // The play counts the floors again, but the score fixer prices the stars by the count the file keeps.
        if (target.m_Cookie != CountCookie(level))
            return fmt::format("it keeps {} cookies for its {} on the board", target.m_Cookie, CountCookie(level));
        return std::nullopt;
    case LevelTargetType::ICE_CREAM:
        if (level.m_FishLish.empty()) return "a fish level without fish";
        if (target.m_IceCream != int(level.m_FishLish.size()))
            return fmt::format("it keeps {} fish for its {} on the board", target.m_IceCream, level.m_FishLish.size());
        // A fish covers its whole rectangle: from row 2 with height 3 it lies on rows 2, 3 and 4,
        // so a board of height 4 fails. The bounds are tested before Index, so a cell past the
        // edge is not looked up.
        for (const FishInfo& fish : level.m_FishLish)
            for (int r = fish.row; r < fish.row + fish.height; ++r)
                for (int c = fish.col; c < fish.col + fish.width; ++c)
                    if (r >= level.m_Height || c >= level.m_Width ||
                        level.m_CellType[std::size_t(level.Index(r, c))] == CellType::CELL_INVALID)
                        return fmt::format("the fish at row {}, column {} lies over a hole", fish.row, fish.col);
        return std::nullopt;
    case LevelTargetType::BOSS: {
        // Each entry in m_Turn counts as one fairy that drops later. With 2 on the board and 3
        // turns, a goal of 5 is met and a goal of 6 is not.
        const int turns = rule.m_FairyRule ? int(rule.m_FairyRule->m_Turn.size()) : 0;
        const int fairies = CountKind(level, TileType::FAIRY);
        if (target.m_Fairies <= 0) return "a fairy level that frees no fairy";
        if (fairies + turns < target.m_Fairies)
            return fmt::format("{} fairies are to be freed, {} start and {} drop", target.m_Fairies, fairies, turns);
        if (level.m_SaveZoneList.empty()) return "fairies with no save zone to leave by";
        return std::nullopt;
    }
    case LevelTargetType::CHICKEN_RUN:
        // Chicken levels keep their count in m_Fairies too, so a change to that field touches both
        // modes.
        if (target.m_Fairies <= 0) return "a chicken level that brings no chicken home";
        if (CountKind(level, TileType::CHICKEN) < target.m_Fairies)
            return fmt::format("{} chickens are to come home, {} are there", target.m_Fairies,
                               CountKind(level, TileType::CHICKEN));
        if (CountKind(level, TileType::CHICKEN_TARGET) == 0) return "chickens with no house";
        return std::nullopt;
    }
    // Each case above returns, so only a mode without a case of its own gets here.
    return "an unknown mode";
}

class CampaignLevels : public testing::BoardFixture {
protected:
    // Checks one shipped level by its asset name.
    void Check(const std::string& name) {
        // The failure messages below do not name the level; this trace adds it.
        SCOPED_TRACE(name);
        const fs::path folder = WOBBLE_LEVELS_DIR;
        const fs::path document = folder / (name + ".json"), rules = folder / (name + "_rule.txt");
        // A failed ASSERT leaves Check alone, so the calling loop still goes on to the next level.
        ASSERT_TRUE(fs::exists(document)) << "no level file: a player would be kept off it";
        ASSERT_TRUE(fs::exists(rules)) << "no drop-rule file";
        const std::string text = ReadWhole(document);
        std::string problem;
        const std::optional<LevelInfo> level = LevelInfo::LoadFromJson(text, &problem);
        ASSERT_TRUE(level) << problem;
        DropRule rule;
        rule.Read(ReadWhole(rules));
        // Not fatal: a level with an unreachable goal is still built and saved, and shows its
        // other problems in the same run.
        if (const auto unmet = UnmetGoal(*level, rule)) ADD_FAILURE() << *unmet;

        // The editor's road: the board it builds, saved with the goal and size it keeps itself.
        board().ReleaseLevel();
        // Made after the old level is released and before the new one is built, so the problems it
        // reports belong to this build.
        const testing::LogCapture log;
        board().CreateBoardFromLevelInfo(*level);
        EXPECT_TRUE(log.Problems().empty()) << log.All();
        LevelInfo saved = *level;
        board().GetLevelInfo(saved);
        // Compared as text, so ToJson must also match the shipped file in key order, spacing and
        // number format.
        EXPECT_EQ(saved.ToJson(), text) << "the editor's save changes it";
    }
};

// Editor mode is set once, before the first build, and stays on for all levels. Both loops count
// from 1 and include their maximum.
TEST_F(CampaignLevels, EveryMainAndEventLevelShipsBuildsHoldsItsGoalAndSavesUnchanged) {
    board().m_EditorMode = true;
    for (int level = 1; level <= GlobalConfig::MAX_LEVEL; ++level)
        Check(std::to_string(level));
    for (int level = 1; level <= GlobalConfig::EVENT_MAX_LEVEL; ++level)
        Check(fmt::format("ev_{}", level));
}

// Along the main map, every kind comes in on a tutorial pair: the level that shows it first brings in nothing else,
// the next shows it again and brings in nothing, and later levels mix it with others.
TEST(CampaignKinds, EveryKindComesInOnATutorialPairAndIsMixedLater) {
    std::vector<std::set<std::string>> shown{{}}; // by level, from 1
    for (int level = 1; level <= GlobalConfig::MAX_LEVEL; ++level)
        shown.push_back(testing::ShippedKinds(WOBBLE_LEVELS_DIR, level));
    std::map<std::string, int> first;
    for (int level = 1; level <= GlobalConfig::MAX_LEVEL; ++level) {
        std::vector<std::string> brought;
        // emplace succeeds only for a kind not seen before, so first keeps the earliest level: a
        // kind on levels 7, 8 and 12 is stored as 7 and is brought in only there.
        for (const std::string& kind : shown[std::size_t(level)])
            if (first.emplace(kind, level).second) brought.push_back(kind);
        EXPECT_LE(brought.size(), 1u) << "level " << level << " brings in "
                                      << fmt::format("{}", fmt::join(brought, ", "));
    }
    // The loop below visits only kinds that were found, so one that vanished from the campaign
    // would go unnoticed without this count. Change the number when a kind is added or dropped.
    EXPECT_EQ(first.size(), 22u) << "every kind is played";
    for (const auto& [kind, at] : first) {
        SCOPED_TRACE(fmt::format("{} from level {}", kind, at));
        // shown ends at index MAX_LEVEL, so a kind that first appears on the last level would make
        // the next line read past the end.
        ASSERT_LT(at, GlobalConfig::MAX_LEVEL);
        const std::set<std::string>& second = shown[std::size_t(at) + 1];
        EXPECT_TRUE(second.contains(kind)) << "the pair's second level shows it again";
        // All levels were scanned above, so each kind here already has an entry and first[other]
        // inserts nothing while first is being walked.
        for (const std::string& other : second)
            EXPECT_LE(first[other], at) << "the pair's second level brings in " << other;
        bool mixed = false;
        // Starts after the pair, at + 2, and stops at the first level that shows the kind beside
        // another one.
        for (int level = at + 2; level <= GlobalConfig::MAX_LEVEL && !mixed; ++level)
            mixed = shown[std::size_t(level)].contains(kind) && shown[std::size_t(level)].size() > 1;
        EXPECT_TRUE(mixed) << "no later level mixes it with another kind";
    }
}

} // namespace
} // namespace wc
