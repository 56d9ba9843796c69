/*
 * Carries the player's progress between the game, the local store and the JSON text of a record,
 * with its numbers held as decimal texts. Parse refuses a record whose number texts do not pass
 * ParseDecimal. The getters parse again on each call and fall back to a default, so they give
 * usable values for fields that were filled in another way. Levels count from 1, their places in
 * the lists from 0.
 */
#include "services/player_profile.h"

#include "core/game_manager.h"
#include "core/global_config.h"
#include "platform/settings_store.h"

#include <algorithm>

namespace wc {

namespace {

// Nine digits reach 999999999 at most, below the 2147483647 of a 32-bit int, so the sum in
// ParseDecimal cannot overflow.
constexpr std::size_t MAX_DIGITS = 9; // always fits an int
constexpr int MAX_STARS = 3;

// Entry `level` - 1 of `list` parsed, or 0 outside the list.
int Entry(const std::vector<std::string>& list, int level) {
    if (level <= 0 || level > int(list.size())) return 0;
    return ParseDecimal(list[std::size_t(level - 1)]).value_or(0);
}

// One bad entry refuses the whole list: skipping it would move the results of all later levels
// down by one. An empty array is accepted.
std::optional<std::vector<std::string>> DecimalList(const nlohmann::json& record, const char* key) {
    const auto it = record.find(key);
    if (it == record.end() || !it->is_array()) return std::nullopt;
    std::vector<std::string> list;
    list.reserve(it->size());
    for (const nlohmann::json& value : *it) {
        // The type is tested first because get_ref throws on a value that is not a string.
        if (!value.is_string() || !ParseDecimal(value.get_ref<const std::string&>())) return std::nullopt;
        list.push_back(value.get<std::string>());
    }
    return list;
}

std::optional<std::string> DecimalText(const nlohmann::json& record, const char* key) {
    const auto it = record.find(key);
    if (it == record.end() || !it->is_string() || !ParseDecimal(it->get_ref<const std::string&>())) return std::nullopt;
    return it->get<std::string>();
}

// A text member that may be missing (an older record); a value of another type is not a record.
bool OptionalText(const nlohmann::json& record, const char* key, std::string& out) {
    const auto it = record.find(key);
    if (it == record.end()) return true;
    if (!it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

} // namespace

// Takes digits alone, so "-5" and " 5" give none, while "007" gives 7. "305" builds up as 3, 30,
// 305.
std::optional<int> ParseDecimal(std::string_view text) {
    if (text.empty() || text.size() > MAX_DIGITS) return std::nullopt;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// Leaves `m_DeviceUniqueID` as it was; that one does not come from here.
void PlayerProfile::LoadLocalProfile(GameManager& gm, const platform::SettingsStore& store) {
    const int current = gm.GetCurrentLevel();
    m_CurrentLevel = std::to_string(current);
    m_Coin = std::to_string(gm.GetCoin());
    m_LastChallengeReward = store.GetString(LAST_REWARD_KEY);
    // Emptied first, so that loading again replaces the entries and does not append to them.
    // Afterwards each list has one entry per level up to and including the current one.
    m_LevelScore.clear();
    m_LevelStars.clear();
    for (int n = 1; n <= current; ++n) {
        m_LevelScore.push_back(std::to_string(gm.GetLevelScore(n)));
        m_LevelStars.push_back(std::to_string(gm.GetLevelResult(n)));
    }
}

int PlayerProfile::GetCurrentLevel() const {
    // An unreadable text counts as level 1, "0" is raised to 1, and a number above MAX_LEVEL comes
    // down to it.
    return std::clamp(ParseDecimal(m_CurrentLevel).value_or(1), 1, GlobalConfig::MAX_LEVEL);
}

int PlayerProfile::Getcoin() const {
    return ParseDecimal(m_Coin).value_or(0);
}

int PlayerProfile::GetLevelStar(int level) const {
    // A stored "7" counts as 3 stars; a level without an entry has 0.
    return std::min(Entry(m_LevelStars, level), MAX_STARS);
}

int PlayerProfile::GetLevelScore(int level) const {
    return Entry(m_LevelScore, level);
}

nlohmann::ordered_json PlayerProfile::ToJson() const {
    return {{"m_CurrentLevel", m_CurrentLevel},     {"m_LevelScore", m_LevelScore},
            {"m_LevelStars", m_LevelStars},         {"m_Coin", m_Coin},
            {"m_DeviceUniqueID", m_DeviceUniqueID}, {"m_LastChallengeReward", m_LastChallengeReward}};
}

std::string PlayerProfile::ToJsonText() const {
    return ToJson().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<PlayerProfile> PlayerProfile::Parse(std::string_view text) {
    // With exceptions off, malformed text gives a discarded value, which is no object and so ends
    // at the next test.
    const nlohmann::json record = nlohmann::json::parse(text, nullptr, false);
    if (!record.is_object()) return std::nullopt;
    PlayerProfile profile;
    auto level = DecimalText(record, "m_CurrentLevel");
    auto coin = DecimalText(record, "m_Coin");
    auto scores = DecimalList(record, "m_LevelScore");
    auto stars = DecimalList(record, "m_LevelStars");
    // These four members are required, the two texts below are not. Any refusal drops the local
    // profile whole, so a caller never gets a half-filled one.
    if (!level || !coin || !scores || !stars) return std::nullopt;
    if (!OptionalText(record, "m_DeviceUniqueID", profile.m_DeviceUniqueID) ||
        !OptionalText(record, "m_LastChallengeReward", profile.m_LastChallengeReward))
        return std::nullopt;
    profile.m_CurrentLevel = std::move(*level);
    profile.m_Coin = std::move(*coin);
    profile.m_LevelScore = std::move(*scores);
    profile.m_LevelStars = std::move(*stars);
    return profile;
}

} // namespace wc
