#pragma once
// The player's progress record as the cloud keeps it: one JSON document per player, every value a text, the keys
// the field names below in this order. Both lists hold one entry for every level from 1 to the current level, the
// current (not yet won) level included; event-map progress, tries, boosters and options are not part of it.
//
// `Parse` reads a record strictly: an object whose "m_CurrentLevel" and "m_Coin" are decimal texts and whose two
// lists hold decimal texts alone; any other value makes the whole record invalid, so that a damaged record is never
// half taken. The getters answer the values held to what the game can use (a current level from 1 to the last
// level, no negative coins or stars), so a record from elsewhere can neither drive a long loop nor the store.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wc {

class GameManager;
namespace platform {
class SettingsStore;
}

struct PlayerProfile {
    static constexpr const char* COLLECTION = "PlayerProfile";
    static constexpr const char* DATABASE = "Tolvaren";
    static constexpr const char* KEY = "m_DeviceUniqueID";
    static constexpr const char* LAST_REWARD_KEY = "key_last_level_reward"; // the store's key of the reward seen

    std::string m_CurrentLevel = "1";
    std::vector<std::string> m_LevelScore;
    std::vector<std::string> m_LevelStars;
    std::string m_Coin = "0";
    std::string m_DeviceUniqueID;
    std::string m_LastChallengeReward;

    // Fills the record from the local progress store: level, coins, the last reward seen, and the score and stars
    // of every level from 1 to the current level.
    void LoadLocalProfile(GameManager& gm, const platform::SettingsStore& store);
    // The current level, from 1 to the last level.
    int GetCurrentLevel() const;
    // The coins, 0 or more.
    int Getcoin() const;
    // The stars of `level`; 0 outside 1 to the list's length.
    int GetLevelStar(int level) const;
    // The best score of `level`; 0 outside 1 to the list's length.
    int GetLevelScore(int level) const;
    // The reward text of the last daily challenge seen.
    const std::string& LastChallengeReward() const { return m_LastChallengeReward; }

    // The record as the JSON document the cloud keeps (keys in field order).
    nlohmann::ordered_json ToJson() const;
    std::string ToJsonText() const;
    // The record in `text`, or none when it is not a valid record.
    static std::optional<PlayerProfile> Parse(std::string_view text);
};

// `text` as a whole number when it is 1 to 9 decimal digits and nothing else; none otherwise.
std::optional<int> ParseDecimal(std::string_view text);

} // namespace wc
