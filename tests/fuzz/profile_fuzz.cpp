// The player's progress record comes from the cloud: any bytes must give a valid record or none, never crash, and
// what is taken must hold only values the game can use and read back the same once written.
#include "core/global_config.h"
#include "services/challenge_profile.h"
#include "services/player_profile.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)wc::ChallengeProfile::Parse(text);
    (void)wc::ChallengeCut(text);
    const auto profile = wc::PlayerProfile::Parse(text);
    if (!profile) return 0;
    const int level = profile->GetCurrentLevel();
    if (level < 1 || level > wc::GlobalConfig::MAX_LEVEL || profile->Getcoin() < 0) __builtin_trap();
    for (int n = 0; n <= int(profile->m_LevelStars.size()) + 1; ++n)
        if (profile->GetLevelStar(n) < 0 || profile->GetLevelStar(n) > 3 || profile->GetLevelScore(n) < 0)
            __builtin_trap();
    const auto again = wc::PlayerProfile::Parse(profile->ToJsonText());
    if (!again || again->ToJson() != profile->ToJson()) __builtin_trap();
    return 0;
}
