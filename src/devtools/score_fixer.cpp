/*
 * Works out star scores from a level's goals and saves them with the level. FixedStarScores only
 * calculates: the base is summed in 64 bits, brought into the ints, then multiplied for the higher
 * stars. FixScore applies it level by level, saving each before it loads the next, so an early end
 * leaves the levels before it done.
 */
#include "devtools/score_fixer.h"

#include "core/game_manager.h"
#include "core/global_config.h"
#include "core/score_config.h"
#include "platform/save_file.h"

#include <algorithm>
#include <cstdint>
#include <fmt/format.h>
#include <limits>
#include <numeric>
#include <spdlog/spdlog.h>

namespace wc {

namespace {

// Two and three stars ask for these multiples of the one-star score.
constexpr float STAR2_FACTOR = 2.0f;
constexpr float STAR3_FACTOR = 5.0f;

constexpr std::int64_t INT_LOW = std::numeric_limits<int>::min();
constexpr std::int64_t INT_HIGH = std::numeric_limits<int>::max();

int Saturate(std::int64_t value) {
    return int(std::clamp(value, INT_LOW, INT_HIGH));
}

// The product truncated towards zero, held within the ints (a float the size of the largest int is just past it).
int TruncatedTimes(int base, float factor) {
    const float product = float(base) * factor;
    // The bounds are tested before the cast, since casting a float outside the int range is
    // undefined. A base of 500,000,000 times 5 is 2,500,000,000 and comes back as 2,147,483,647.
    if (product >= float(INT_HIGH)) return int(INT_HIGH);
    if (product <= float(INT_LOW)) return int(INT_LOW);
    return int(product);
}

// What the level's goals are worth before the star multiples.
std::int64_t BaseScore(const LevelTarget& target) {
    switch (target.m_TargetType) {
    case LevelTargetType::ORDER:
        // The 64-bit start value makes the whole sum run in 64 bits; a plain 0 would add in int
        // and could overflow.
        return std::accumulate(target.m_Quantity.begin(), target.m_Quantity.end(), std::int64_t{0}) *
               ScoreConfig::ORDER;
    case LevelTargetType::ICE_CREAM:
        return std::int64_t{ScoreConfig::FISH} * target.m_IceCream;
    case LevelTargetType::COOKIE:
        return std::int64_t{ScoreConfig::COOKIE} * target.m_Cookie;
    case LevelTargetType::BOSS:
        return std::int64_t{ScoreConfig::FAIRY} * target.m_Fairies;
    // Has a case of its own so that its zero comes without the warning below.
    case LevelTargetType::CHICKEN_RUN:
        return 0;
    }
    spdlog::warn("a level of mode {} has no goal the score fixer knows: its star scores become 0",
                 int(target.m_TargetType));
    return 0;
}

} // namespace

StarScores FixedStarScores(const LevelTarget& target) {
    // The multiples are taken from the base already held within the ints: a base of 1500 gives
    // 1500, 3000 and 7500.
    const int base = Saturate(BaseScore(target));
    return {base, TruncatedTimes(base, STAR2_FACTOR), TruncatedTimes(base, STAR3_FACTOR)};
}

std::optional<FixScoreReport> FixScore(const std::filesystem::path& levelFolder, std::string* problem) {
    if (!GameManager::Instance()) {
        if (problem) *problem = "no game manager runs, so there is no level archive to read";
        return std::nullopt;
    }
    FixScoreReport report;
    for (int level = 1; level <= GlobalConfig::MAX_LEVEL; ++level) {
        std::optional<LevelInfo> info = LevelInfo::GetLevelInfo(level);
        if (!info) continue;
        // A reference into `info`, so the stars set below are part of what `info->ToJson()`
        // writes.
        LevelTarget& target = info->m_LevelTarget;
        const StarScores before{target.m_Star1, target.m_Star2, target.m_Star3};
        const StarScores after = FixedStarScores(target);
        target.m_Star1 = after.star1;
        target.m_Star2 = after.star2;
        target.m_Star3 = after.star3;
        const std::filesystem::path file = levelFolder / fmt::format("{}.json", level);
        // A failed save gives up the whole run, and the counts gathered so far are not returned.
        if (!platform::SaveWholeFile(file, info->ToJson(), problem)) return std::nullopt;
        ++report.written;
        // Levels with the right stars already are written and counted too, but not listed as
        // changed.
        if (after != before) {
            report.changedLevels.push_back(level);
            spdlog::info("level {}: stars {}/{}/{} become {}/{}/{}", level, before.star1, before.star2, before.star3,
                         after.star1, after.star2, after.star3);
        }
    }
    return report;
}

} // namespace wc
