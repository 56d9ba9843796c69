#pragma once
// The game's other constants: prices and rewards in coins, the level count, the loading tips, the boosters' prices
// and descriptions, and the settings of the deployed game.
//
// The constants are fixed when the program is built. The settings (service keys and ids, the store pages and the
// daily-challenge switch) are not built in: the program reads them once from its `--config` file with
// `LoadSettings`, and until then, or where the file has no good value, they hold harmless defaults of the right
// form. Readers read both kinds by name, `GlobalConfig::MAX_LEVEL` as `GlobalConfig::CLOUD_ApiKey`; only
// `LoadSettings` and `ResetSettings` change the settings. Settings loaded while a world runs end with that world.
//
// The defaults: `ENABLE_CHALLENGE` false, `CHALLENGE_ADDRESS` 24 zeros, `VIDEO_ADS_ID` "0000000", both advert units
// the unit prefix with zeros, `PUSH_SENDER_NUMBER` 12 zeros, both cloud keys 64 zeros, `FACEBOOK_APP_DEEP_LINK_ID`
// 16 zeros, both store pages empty (the rate-us buttons then have nowhere to go), the cloud accounts' password
// "000000", the mail domain "players.invalid" and no server (the game plays
// offline).
#include <array>
#include <filesystem>
#include <glm/vec3.hpp>
#include <string>
#include <string_view>

namespace wc {

struct GlobalConfig {
    static constexpr int CONTINUE = 25;   // coins for the continue offer of five more moves
    static constexpr int LOGIN_COIN = 20; // coins of the one-time reward for the first social login
    static constexpr int MAX_LEVEL = 625; // number of main levels
    static constexpr int START_COIN = 50; // coins of a new player
    static constexpr int SPIN = 15;       // coins for a paid spin of the wheel

    // The daily challenge switch: when false the challenge is neither fetched nor offered. A setting.
    static const bool& ENABLE_CHALLENGE;
    // Id of the cloud document that holds the challenge level: 24 lower-case hexadecimal digits. A setting.
    static const std::string& CHALLENGE_ADDRESS;
    // Game id given to the video advertising library: 7 decimal digits. A setting.
    static const std::string& VIDEO_ADS_ID;
    // The advert units of the banner and of the interstitial: `AD_UNIT_PREFIX`, a publisher number of 16 decimal
    // digits, "/" and a unit number of 10 decimal digits. Settings.
    static constexpr std::string_view AD_UNIT_PREFIX = "wobble-ad-";
    static const std::string& BANNER_UNIT_ID;
    static const std::string& INTERSTITIAL_UNIT_ID;
    // The sender (project) number that push messages come from: 12 decimal digits. A setting.
    static const std::string& PUSH_SENDER_NUMBER;
    // The game's server ("server" in the file): an http or https address without a path; empty: offline. A setting.
    static const std::string& SERVER;
    // API key and secret key of the cloud back-end account: 64 hexadecimal digits each. Settings, never logged.
    static const std::string& CLOUD_ApiKey;
    static const std::string& CLOUD_SecretKey;

    // The loading tips; the loading overlay shows one at random.
    static constexpr std::array<std::string_view, 8> sTipString = {
        "Match 3 cakes of the same color to match them",
        "Match 4 or more cakes to create powerful special cake",
        "Combine two special cakes to create powerful combo",
        "Match nearby to chocolate cake to make complete chocolate cake",
        "Match nearby to wood box to break them",
        "Collect the cakes above to get the cookies",
        "Drop the teacup to the bottom to collect them",
        "Play challenge every day to get awesome rewards!",
    };

    static constexpr int SPIN_COST = 15;
    // Where a resting tile stands from its cell's position: in front of it.
    static constexpr glm::vec3 CELL_TILE_DISTANCE{0, 0, -0.5f};
    // The highest order kind a level's order list may hold.
    static constexpr int MAX_ORDER_TYPE = 9;
    static constexpr int EVENT_MAX_LEVEL = 8;

    // Coin prices of the three start boosts, index = boost number - 1.
    static constexpr std::array<int, 3> START_BOOST = {30, 60, 90};
    // Coin prices of the in-level boosters single, row, column and colour, index = booster id - 1.
    static constexpr std::array<int, 4> BOOST = {50, 75, 75, 125};
    // Descriptions of the start boosts, by the same index.
    static constexpr std::array<std::string_view, 3> START_BOOST_DES = {
        "Start with a Strip-Strip combo",
        "Start with a Rainbow cakes",
        "Start with a Wrap-Strip combo",
    };
    // Descriptions of the in-level boosters, by the same index.
    static constexpr std::array<std::string_view, 4> BOOST_DES = {
        "3 x Remove any object on the board",
        "3 x Remove a row on the board",
        "3 x Remove a column on the board",
        "3 x Remove all cakes with same color",
    };

    // The game's store pages for the rate-us buttons: addresses beginning "https://". Settings.
    static const std::string& ANDROID_URL;
    static const std::string& IOS_URL;
    // The social network's app id that forms the invite link: 16 decimal digits. A setting.
    static const std::string& FACEBOOK_APP_DEEP_LINK_ID;
    // The password every cloud account the game creates gets: 6 decimal digits. A setting, never logged or shown.
    static const std::string& CLOUD_Password;
    // The domain of the cloud accounts' mail addresses (user name, "@", domain). A setting.
    static const std::string& CLOUD_MailDomain;

    // Reads the settings from a JSON file whose object has members named like them; members of other names are
    // left to their own readers. A value of the wrong form keeps its default, and a file that cannot be read or
    // parsed, or holds no object, keeps them all; each such problem is one warning that names it.
    static void LoadSettings(const std::filesystem::path& file);
    // The same, from the file's text.
    static void LoadSettingsText(std::string_view json);
    // Puts every setting back to its default.
    static void ResetSettings();
};

} // namespace wc
