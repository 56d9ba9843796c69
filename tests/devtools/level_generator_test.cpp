// The campaign's plan and the level generator: the curve rises world by world with its breathers, each world's
// tutorial pair shows its own feature, and a draft is a board the game can build, the same for the same seed, with
// the goal of its plan's mode.
#include "board/drop_rule.h"
#include "core/global_config.h"
#include "devtools/campaign_plan.h"
#include "devtools/level_generator.h"
#include "devtools/score_fixer.h"
#include "tests/support/level_kinds.h"

#include <algorithm>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <numeric>
#include <set>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace wc {
namespace {

namespace fs = std::filesystem;

// Rounds up so that a short last world still counts: 31 levels in worlds of 15 would give (31 +
// 14) / 15 = 3.
constexpr int WORLDS = (GlobalConfig::MAX_LEVEL + WORLD_SIZE - 1) / WORLD_SIZE;

// The mean difficulty of one world's levels. The loop stops at the campaign's last level, and the
// sum is divided by the levels actually visited, so a short last world gets a true mean as well.
float WorldDifficulty(int world) {
    float sum = 0;
    int levels = 0;
    for (int level = (world - 1) * WORLD_SIZE + 1; level <= std::min(world * WORLD_SIZE, GlobalConfig::MAX_LEVEL);
         ++level, ++levels)
        sum += PlanLevel(level).difficulty;
    return sum / float(levels);
}

// The first worlds, whose lessons are checked against the level files themselves; the later ones
// are held to the rule of an opening tutorial pair.
constexpr int HAND_DRAWN_WORLDS = 5;

TEST(CampaignPlan, TheCurveRisesWorldByWorldWithBreathersAndItsBandsNarrowTowardsOneInTen) {
    for (int world = 2; world < WORLDS; ++world) // the last world is short
        EXPECT_GT(WorldDifficulty(world), WorldDifficulty(world - 1)) << "world " << world;
    // A strict comparison with the final level, so not even a tie for hardest is allowed earlier
    // on.
    for (int level = 1; level < GlobalConfig::MAX_LEVEL; ++level)
        EXPECT_LT(PlanLevel(level).difficulty, PlanLevel(GlobalConfig::MAX_LEVEL).difficulty)
            << "the campaign ends on its hardest level, not " << level;
    for (int world = 1; world < WORLDS; ++world) {
        const int first = (world - 1) * WORLD_SIZE;
        // Counts levels within the world from 1: in world 2, with fifteen levels to a world, at(5)
        // is level 20.
        const auto at = [&](int index) { return PlanLevel(first + index).difficulty; };
        EXPECT_LT(at(5), at(4)) << "world " << world << ": its fifth level is a breather";
        EXPECT_LT(at(10), at(9)) << "world " << world << ": so is its tenth";
        EXPECT_GT(at(15), at(14)) << "world " << world << ": its last level is its hardest";
        if (world > HAND_DRAWN_WORLDS)
            EXPECT_TRUE(PlanLevel(first + 1).tutorial && PlanLevel(first + 2).tutorial &&
                        !PlanLevel(first + 3).tutorial)
                << "world " << world << " opens on the tutorial pair of its own feature";
    }
    // In the hand-drawn worlds each lesson but the first is taught on a pair of levels in a row, and only there.
    std::map<std::string_view, std::vector<int>> taught;
    for (int level = 1; level <= HAND_DRAWN_WORLDS * WORLD_SIZE; ++level) {
        const LevelPlan plan = PlanLevel(level);
        // The tutorial flag and the lesson's name go together: a level has both or neither.
        EXPECT_EQ(plan.tutorial, !plan.lesson.empty()) << level;
        if (plan.tutorial) taught[plan.lesson].push_back(level);
    }
    // The one lesson with a single level is checked by itself and then removed, so the rule of
    // pairs below holds for whatever is left.
    EXPECT_EQ(taught["orders"], std::vector<int>{1});
    taught.erase("orders");
    EXPECT_GE(taught.size(), 20u);
    for (const auto& [lesson, levels] : taught)
        EXPECT_TRUE(levels.size() == 2 && levels[1] == levels[0] + 1) << lesson;
    EXPECT_GE(PlanLevel(1).MinWinRate(), 0.9f) << "early levels are nearly always won";
    for (int level = 1; level <= GlobalConfig::MAX_LEVEL; ++level) {
        const LevelPlan plan = PlanLevel(level);
        // The three win rates must stay in order, lowest, target, highest, with the lowest no less
        // than one in ten even at the campaign's end.
        EXPECT_GE(plan.MinWinRate(), 0.1f) << level;
        EXPECT_LE(plan.MinWinRate(), plan.TargetWinRate()) << level;
        EXPECT_LE(plan.TargetWinRate(), plan.MaxWinRate()) << level;
        // Levels count from 1, so one is taken off before dividing: with fifteen to a world, level
        // 15 is in world 1 and level 16 in world 2.
        EXPECT_EQ(plan.world, (level - 1) / WORLD_SIZE + 1) << level;
    }
}

// What the plan says a hand-drawn world's level teaches is the kind its files bring in, both ways: every kind shown
// first in those worlds is the lesson of the level that shows it first and of the next one, and nothing else is.
TEST(CampaignPlan, TheLessonsOfTheHandDrawnWorldsAreWhatTheirLevelsShow) {
    constexpr int LAST = HAND_DRAWN_WORLDS * WORLD_SIZE;
    // Levels are visited in rising order and emplace leaves an existing key alone, so each kind
    // keeps the first level that shows it.
    std::map<std::string, int> first;
    for (int level = 1; level <= LAST; ++level)
        for (const std::string& kind : wc::testing::ShippedKinds(WOBBLE_LEVELS_DIR, level))
            first.emplace(kind, level);
    std::map<int, std::string> taught; // by level, as the files have it
    // A kind first shown on the very last hand-drawn level is left out, because the second level
    // of its pair would fall outside the range compared.
    for (const auto& [kind, level] : first)
        if (level < LAST) taught[level] = taught[level + 1] = kind;
    EXPECT_GE(first.size(), 20u);
    // Indexing the map gives an empty string for a level that brings in nothing, which must match
    // the plan's empty lesson; this is the check in the other direction. Level 1 is left to the
    // lines below, as its lesson "orders" is not a kind found in the files.
    for (int level = 2; level <= LAST; ++level)
        EXPECT_EQ(PlanLevel(level).lesson, taught[level]) << "level " << level;
    EXPECT_TRUE(wc::testing::ShippedKinds(WOBBLE_LEVELS_DIR, 1).empty()) << "level 1 is plain orders";
    EXPECT_EQ(PlanLevel(1).lesson, "orders");
}

// Tallies the plans of the drafted levels without drafting any boards, so it shows how the
// campaign is shared out before the generator comes into it.
TEST(CampaignPlan, EveryModeHasItsShareAndWorldsChangeTheirColoursAndBoards) {
    std::map<LevelTargetType, int> modes;
    std::map<std::string, int> palettes;
    std::map<BoardFamily, int> families;
    for (int level = FIRST_DRAFTED_LEVEL; level <= GlobalConfig::MAX_LEVEL; ++level) {
        const LevelPlan plan = PlanLevel(level);
        ++modes[plan.mode];
        ++palettes[plan.colours];
        ++families[plan.family];
    }
    // Both ends of the range count, hence the one added. With 300 drafted levels, orders would
    // need more than 100 and each other mode at least 10.
    const int drafted = GlobalConfig::MAX_LEVEL - FIRST_DRAFTED_LEVEL + 1;
    EXPECT_GT(modes[LevelTargetType::ORDER], drafted / 3);
    for (const LevelTargetType mode :
         {LevelTargetType::COOKIE, LevelTargetType::ICE_CREAM, LevelTargetType::BOSS, LevelTargetType::CHICKEN_RUN})
        EXPECT_GE(modes[mode], drafted / 30) << ModeWord(mode);
    EXPECT_GE(palettes.size(), 6u) << "every colour sits out in some world";
    // The map has one key per family seen, so its size reaches COUNT only when none is missing.
    EXPECT_EQ(families.size(), std::size_t(BoardFamily::COUNT)) << "every board family is used";
}

// What the level holds of one kind, one floor, one lock.
int Count(const LevelInfo& info, TileType kind) {
    return int(std::ranges::count(info.m_TileType, kind));
}

TEST(LevelGenerator, ADraftIsAFunctionOfItsSeedAndKnobsAndItsMovesChangeOnlyTheAllowance) {
    const LevelPlan plan = PlanLevel(300);
    // Two separate calls with the same arguments; the board and the rule text must both agree, so
    // nothing may carry over from one draft to the next.
    const LevelDraft a = DraftLevel(plan, 7), b = DraftLevel(plan, 7);
    EXPECT_EQ(a.info.ToJson(), b.info.ToJson());
    EXPECT_EQ(a.rule, b.rule);
    EXPECT_NE(DraftLevel(plan, 8).info.ToJson(), a.info.ToJson()) << "another seed, another board";
    EXPECT_NE(DraftLevel(plan, 7, {.attempt = 1}).info.ToJson(), a.info.ToJson()) << "another attempt, another board";
    // Default knobs with 23 moves given outright. The stars are expected to follow those moves, so
    // the target differs from the first draft's in more than the move count.
    LevelDraft tuned = DraftLevel(plan, 7, {}, 23);
    EXPECT_EQ(tuned.info.m_LevelTarget.m_Moves, 23);
    const StarScores stars = FixedStarScores(tuned.info.m_LevelTarget);
    EXPECT_EQ(tuned.info.m_LevelTarget.m_Star1, stars.star1) << "the score fixer's stars";
    EXPECT_EQ(tuned.info.m_LevelTarget.m_Star3, stars.star3);
    // With the target made equal, comparing the whole records shows that nothing outside it
    // changed with the moves.
    tuned.info.m_LevelTarget = a.info.m_LevelTarget;
    EXPECT_EQ(tuned.info, a.info) << "the same board";

    // Thinning takes obstacles away; a larger goal asks for more.
    const auto obstacles = [](const LevelInfo& info) {
        return std::ranges::count_if(info.m_TileType,
                                     [](TileType t) { return t != TileType::RANDOM && t != TileType::NONE; });
    };
    const LevelPlan locked = PlanLevel(610);
    // Fewer than the full count plus one means no more than the full count: thinning may find
    // nothing to remove, but it must not add.
    EXPECT_LT(obstacles(DraftLevel(locked, 3, {.thinning = 4}).info), obstacles(DraftLevel(locked, 3).info) + 1);
    int cookieLevel = GlobalConfig::MAX_LEVEL;
    // Walks back from the last level to the nearest cookie plan, so the test is not tied to one
    // level number. It relies on the campaign having a cookie level, which the mode shares above
    // require.
    while (PlanLevel(cookieLevel).mode != LevelTargetType::COOKIE)
        --cookieLevel;
    const LevelPlan cookies = PlanLevel(cookieLevel);
    EXPECT_GT(CountCookie(DraftLevel(cookies, 3, {.goalPercent = 200}).info), CountCookie(DraftLevel(cookies, 3).info));
}

// Checks a draft of the plan: a board the game builds, with spawners, its plan's colours, and its mode's goal on it.
void ExpectDraftOfPlan(const LevelPlan& plan, const LevelDraft& draft) {
    const LevelInfo& info = draft.info;
    // No problem reported means the record passes the game's own check of a level.
    EXPECT_EQ(info.Problem(), std::nullopt);
    EXPECT_EQ(info.m_LevelTarget.m_TargetType, plan.mode);
    EXPECT_FALSE(info.m_SpawnerList.empty());
    DropRule rule;
    rule.Read(draft.rule);
    // These stop the helper before the rule's parts are dereferenced below; the calling loop still
    // goes on to its next plan.
    ASSERT_TRUE(rule.m_Rule);
    ASSERT_TRUE(rule.m_BoardRule);
    // The plan writes its colours as a string with one character per colour, so its length is the
    // number of colours the drop rule must list.
    EXPECT_EQ(rule.m_BoardRule->m_ID.size(), plan.colours.size());
    switch (plan.mode) {
    case LevelTargetType::ORDER:
        EXPECT_FALSE(info.m_LevelTarget.m_TypeNeed.empty());
        break;
    case LevelTargetType::COOKIE:
        EXPECT_GT(CountCookie(info), 0);
        break;
    case LevelTargetType::ICE_CREAM:
        EXPECT_GT(info.m_FishLish.size(), 1u);
        break;
    case LevelTargetType::BOSS:
        ASSERT_TRUE(rule.m_FairyRule);
        // Fairies may stand on the board from the start or arrive later by the rule's turns: 2 on
        // the board and 3 turns are enough for a goal of 5. Fewer would make the goal out of
        // reach.
        EXPECT_GE(Count(info, TileType::FAIRY) + int(rule.m_FairyRule->m_Turn.size()), info.m_LevelTarget.m_Fairies);
        EXPECT_FALSE(info.m_SaveZoneList.empty());
        break;
    case LevelTargetType::CHICKEN_RUN:
        // This mode keeps its goal in the fairy count too, and here the number must match exactly,
        // with a single target on the board.
        EXPECT_EQ(Count(info, TileType::CHICKEN), info.m_LevelTarget.m_Fairies);
        EXPECT_EQ(Count(info, TileType::CHICKEN_TARGET), 1);
        break;
    }
}

TEST(LevelGenerator, EveryPlanDraftsABuildableBoardOfItsModeWithItsGoalOnIt) {
    for (int level = FIRST_DRAFTED_LEVEL; level <= GlobalConfig::MAX_LEVEL + GlobalConfig::EVENT_MAX_LEVEL; ++level) {
        // One counter covers both sets: numbers past the campaign's last level become event
        // levels, so the first one past it is event level 1.
        const bool event = level > GlobalConfig::MAX_LEVEL;
        const LevelPlan plan = PlanLevel(event ? level - GlobalConfig::MAX_LEVEL : level, event);
        // Adds the plan's name to failures reported inside the helper, which by themselves would
        // not say which level they came from.
        SCOPED_TRACE(plan.Name());
        ExpectDraftOfPlan(plan, DraftLevel(plan, 1));
    }
}

TEST(LevelGenerator, EveryWorldDraftsInEveryMode) {
    // A world's hardest level, where the most of its features meet, asked for in each mode.
    for (int world = 1; world <= WORLDS; ++world)
        for (std::string_view word : MODE_WORDS) {
            LevelPlan plan = PlanLevel(std::min(world * WORLD_SIZE, GlobalConfig::MAX_LEVEL));
            ASSERT_TRUE(ModeFromWord(word));
            // Only the mode is replaced; the world's colours, board family and difficulty stay,
            // which tries pairings the campaign itself may not use.
            plan.mode = *ModeFromWord(word);
            SCOPED_TRACE(fmt::format("{} as {}", plan.Name(), word));
            EXPECT_EQ(ModeWord(plan.mode), word);
            ExpectDraftOfPlan(plan, DraftLevel(plan, 1));
        }
    // An unknown word gives no mode at all, not some default one.
    EXPECT_EQ(ModeFromWord("FISH"), std::nullopt);
}

TEST(LevelGenerator, AWorldsTutorialPairShowsItsOwnFeatureAndNothingElse) {
    struct Case {
        int world;
        TileType kind;
    };
    // The worlds that bring in a piece: their first two levels hold it, and no other obstacle.
    const Case cases[] = {{7, TileType::ICE_CUBE1},     {11, TileType::JAM},       {12, TileType::GIFT_BOX},
                          {13, TileType::CHESIRE},      {14, TileType::BUTTERFLY}, {15, TileType::CANDYBAG},
                          {17, TileType::JELLY_SPLASH}, {20, TileType::SPIDER}};
    for (const Case& c : cases)
        for (const int index : {1, 2}) {
            // World 7 with fifteen levels to a world gives (7 - 1) * 15 + 1 = 91, so its pair is
            // levels 91 and 92.
            const LevelPlan plan = PlanLevel((c.world - 1) * WORLD_SIZE + index);
            const LevelInfo info = DraftLevel(plan, 1).info;
            SCOPED_TRACE(plan.Name());
            int ofKind = 0, others = 0;
            for (const TileType t : info.m_TileType) {
                // The ice cube comes in four kinds that lie together in the enumeration, so for
                // that world the whole range counts as the feature.
                const bool feature = t == c.kind || (c.kind == TileType::ICE_CUBE1 && t >= TileType::ICE_CUBE1 &&
                                                     t <= TileType::ICE_CUBE4);
                ofKind += feature ? 1 : 0;
                // Chickens, their target and fairies are left out of the count because they belong
                // to the level's goal, as the mode checks above show, and not to its obstacles.
                others += !feature && t != TileType::RANDOM && t != TileType::NONE && t != TileType::CHICKEN &&
                                  t != TileType::CHICKEN_TARGET && t != TileType::FAIRY
                              ? 1
                              : 0;
            }
            EXPECT_GT(ofKind, 0);
            EXPECT_EQ(others, 0);
        }
}

TEST(CampaignPlan, EveryShippedLevelPlaysItsPlansModeAndTheShippedModeListSkinsItSo) {
    // The list has one mode word per line and no level numbers, so line n is level n. The loop has
    // to read exactly one line per level, or every later comparison is shifted.
    std::ifstream list(fs::path(WOBBLE_CONTENT_DIR) / "texts" / "LevelMode.txt", std::ios::binary);
    ASSERT_TRUE(list) << "the build ships the level mode list";
    std::string line;
    for (int level = 1; level <= GlobalConfig::MAX_LEVEL; ++level) {
        ASSERT_TRUE(std::getline(list, line)) << "the list stops before level " << level;
        const auto info = LevelInfo::Load(fs::path(WOBBLE_LEVELS_DIR) / fmt::format("{}.json", level));
        ASSERT_TRUE(info) << level;
        const LevelTargetType mode = info->m_LevelTarget.m_TargetType;
        EXPECT_EQ(mode, PlanLevel(level).mode) << level;
        EXPECT_EQ(line, ModeWord(mode)) << level;
    }
    // One empty line after the last level is accepted; a line with text is not.
    EXPECT_FALSE(std::getline(list, line) && !line.empty()) << "the list runs past the last level";
    // Event levels have files of their own and no lines in the list, so they are checked against
    // the plan alone.
    for (int level = 1; level <= GlobalConfig::EVENT_MAX_LEVEL; ++level) {
        const auto info = LevelInfo::Load(fs::path(WOBBLE_LEVELS_DIR) / fmt::format("ev_{}.json", level));
        ASSERT_TRUE(info) << "ev_" << level;
        EXPECT_EQ(info->m_LevelTarget.m_TargetType, PlanLevel(level, true).mode) << "ev_" << level;
    }
}

TEST(LevelGenerator, ADraftIsWrittenThroughTheDocumentWriterWithItsRulesBeside) {
    // The test does not create this folder; WriteDraft has to.
    const fs::path folder = fs::temp_directory_path() / fmt::format("wobblecrest-generator-{}", ::getpid());
    const LevelPlan plan = PlanLevel(400);
    const LevelDraft draft = DraftLevel(plan, 5, {}, 30);
    // The plan's name becomes the file name: "400" gives "400.json" and "400_rule.txt".
    ASSERT_TRUE(WriteDraft(draft, plan.Name(), folder));
    std::ifstream in(folder / "400.json", std::ios::binary), rules(folder / "400_rule.txt", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), draft.info.ToJson());
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(rules), {}), draft.rule);
    LevelDraft broken = draft;
    // One cell fewer than the board needs, which is enough for the record to be refused and for a
    // reason to be put in the string passed along.
    broken.info.m_CellType.pop_back();
    std::string problem;
    EXPECT_FALSE(WriteDraft(broken, "401", folder, &problem));
    EXPECT_FALSE(fs::exists(folder / "401.json")) << "a board the game cannot build is never written";
    EXPECT_FALSE(problem.empty());
    fs::remove_all(folder);
}

} // namespace
} // namespace wc
