#include "core/global_config.h"

#include "engine/world.h"
#include "platform/small_file.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

namespace wc {

namespace {

constexpr std::size_t CHALLENGE_ADDRESS_DIGITS = 24;
constexpr std::size_t VIDEO_ADS_ID_DIGITS = 7;
constexpr std::size_t CLOUD_KEY_DIGITS = 64;
constexpr std::size_t APP_ID_DIGITS = 16;
constexpr std::size_t CLOUD_PASSWORD_DIGITS = 6;
constexpr std::size_t DOMAIN_LIMIT = 253; // the longest name the mail system takes
constexpr std::size_t AD_PUBLISHER_DIGITS = 16;
constexpr std::size_t AD_UNIT_DIGITS = 10;
constexpr std::size_t PUSH_SENDER_DIGITS = 12;
constexpr std::string_view SECURE_ADDRESS_PREFIX = "https://";
// A handful of short settings: a file far larger is not a config.
constexpr std::uintmax_t CONFIG_LIMIT_BYTES = 1024 * 1024;

// The settings as they stand this run. The defaults have the settings' forms and name no real account.
struct Settings {
    bool enableChallenge = false;
    std::string challengeAddress = std::string(CHALLENGE_ADDRESS_DIGITS, '0');
    std::string videoAdsId = std::string(VIDEO_ADS_ID_DIGITS, '0');
    std::string cloudApiKey = std::string(CLOUD_KEY_DIGITS, '0');
    std::string cloudSecretKey = std::string(CLOUD_KEY_DIGITS, '0');
    std::string androidUrl;
    std::string iosUrl;
    std::string facebookAppDeepLinkId = std::string(APP_ID_DIGITS, '0');
    std::string cloudPassword = std::string(CLOUD_PASSWORD_DIGITS, '0');
    std::string cloudMailDomain = "players.invalid"; // a domain that never takes mail
    std::string bannerUnitId = DefaultAdUnit();
    std::string interstitialUnitId = DefaultAdUnit();
    std::string pushSenderNumber = std::string(PUSH_SENDER_DIGITS, '0');
    std::string server;

    static std::string DefaultAdUnit() {
        return std::string(GlobalConfig::AD_UNIT_PREFIX) + std::string(AD_PUBLISHER_DIGITS, '0') + "/" +
               std::string(AD_UNIT_DIGITS, '0');
    }
};
Settings g_Settings;

bool IsDecimalDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsHexDigit(char c) {
    return IsDecimalDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
bool AllOf(std::string_view text, std::size_t count, bool (*isDigit)(char)) {
    return text.size() == count && std::all_of(text.begin(), text.end(), isDigit);
}
// The cloud's document ids are written in lower case.
bool IsLowerHexDigit(char c) {
    return IsDecimalDigit(c) || (c >= 'a' && c <= 'f');
}
bool IsChallengeAddress(std::string_view text) {
    return AllOf(text, CHALLENGE_ADDRESS_DIGITS, &IsLowerHexDigit);
}
bool IsVideoAdsId(std::string_view text) {
    return AllOf(text, VIDEO_ADS_ID_DIGITS, &IsDecimalDigit);
}
bool IsCloudKey(std::string_view text) {
    return AllOf(text, CLOUD_KEY_DIGITS, &IsHexDigit);
}
bool IsAppId(std::string_view text) {
    return AllOf(text, APP_ID_DIGITS, &IsDecimalDigit);
}
bool IsCloudPassword(std::string_view text) {
    return AllOf(text, CLOUD_PASSWORD_DIGITS, &IsDecimalDigit);
}
// A mail domain: dot-separated labels of letters, digits and inner hyphens.
bool IsMailDomain(std::string_view text) {
    if (text.empty() || text.size() > DOMAIN_LIMIT) return false;
    std::size_t labelStart = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '.') {
            const char c = text[i];
            const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
            if (!letter && !IsDecimalDigit(c) && c != '-') return false;
            continue;
        }
        const std::string_view label = text.substr(labelStart, i - labelStart);
        if (label.empty() || label.front() == '-' || label.back() == '-') return false;
        labelStart = i + 1;
    }
    return true;
}
bool IsAdUnit(std::string_view text) {
    if (!text.starts_with(GlobalConfig::AD_UNIT_PREFIX)) return false;
    text.remove_prefix(GlobalConfig::AD_UNIT_PREFIX.size());
    const std::size_t slash = text.find('/');
    return slash != std::string_view::npos && AllOf(text.substr(0, slash), AD_PUBLISHER_DIGITS, &IsDecimalDigit) &&
           AllOf(text.substr(slash + 1), AD_UNIT_DIGITS, &IsDecimalDigit);
}
bool IsPushSender(std::string_view text) {
    return AllOf(text, PUSH_SENDER_DIGITS, &IsDecimalDigit);
}
// A store page: a secure address with something after the scheme and no blanks or control characters in it.
bool IsSecureAddress(std::string_view text) {
    const auto printable = [](char c) { return c > ' ' && c < '\x7f'; };
    return text.size() > SECURE_ADDRESS_PREFIX.size() && text.starts_with(SECURE_ADDRESS_PREFIX) &&
           std::all_of(text.begin(), text.end(), printable);
}

// The game's server: an http or https address with a host and no path, blanks or control characters.
bool IsServerAddress(std::string_view text) {
    const auto printable = [](char c) { return c > ' ' && c < '\x7f'; };
    for (const std::string_view scheme : {std::string_view("http://"), std::string_view("https://")}) {
        if (!text.starts_with(scheme) || text.size() == scheme.size()) continue;
        const std::string_view rest = text.substr(scheme.size());
        return std::all_of(text.begin(), text.end(), printable) && rest.find('/') == std::string_view::npos &&
               rest.find('@') == std::string_view::npos;
    }
    return false;
}

// One text setting: its member in the file, where it goes, what form it must have and how a warning names that form.
struct TextSetting {
    std::string_view member;
    std::string Settings::* field;
    bool (*valid)(std::string_view);
    std::string_view form;
};
const std::array<TextSetting, 13> TEXT_SETTINGS = {{
    {"CHALLENGE_ADDRESS", &Settings::challengeAddress, &IsChallengeAddress, "24 lower-case hexadecimal digits"},
    {"VIDEO_ADS_ID", &Settings::videoAdsId, &IsVideoAdsId, "7 decimal digits"},
    {"CLOUD_ApiKey", &Settings::cloudApiKey, &IsCloudKey, "64 hexadecimal digits"},
    {"CLOUD_SecretKey", &Settings::cloudSecretKey, &IsCloudKey, "64 hexadecimal digits"},
    {"ANDROID_URL", &Settings::androidUrl, &IsSecureAddress, "an address beginning https://"},
    {"IOS_URL", &Settings::iosUrl, &IsSecureAddress, "an address beginning https://"},
    {"FACEBOOK_APP_DEEP_LINK_ID", &Settings::facebookAppDeepLinkId, &IsAppId, "16 decimal digits"},
    {"CLOUD_Password", &Settings::cloudPassword, &IsCloudPassword, "6 decimal digits"},
    {"CLOUD_MailDomain", &Settings::cloudMailDomain, &IsMailDomain, "a domain name"},
    {"BANNER_UNIT_ID", &Settings::bannerUnitId, &IsAdUnit, "an advert unit (wobble-ad-, 16 digits, /, 10 digits)"},
    {"INTERSTITIAL_UNIT_ID", &Settings::interstitialUnitId, &IsAdUnit,
     "an advert unit (wobble-ad-, 16 digits, /, 10 digits)"},
    {"PUSH_SENDER_NUMBER", &Settings::pushSenderNumber, &IsPushSender, "12 decimal digits"},
    {"server", &Settings::server, &IsServerAddress, "an http or https address without a path"},
}};

// The settings end with the run that loaded them; one reset is registered per run, however often it loads them.
bool g_EndsWithRun = false;
void ResetAtRunEnd() {
    engine::World* world = engine::World::Current();
    if (!world || g_EndsWithRun) return;
    g_EndsWithRun = true;
    world->AtEnd([] {
        GlobalConfig::ResetSettings();
        g_EndsWithRun = false;
    });
}

// Starts from the defaults and takes every good value of the text. Warnings name the member and the form it lacks,
// never the value: two of them are secrets, and a parser's message may quote the text it choked on.
void Load(std::string_view text, std::string_view source) {
    GlobalConfig::ResetSettings();
    ResetAtRunEnd();
    nlohmann::json config;
    try {
        config = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        spdlog::warn("{}: not valid JSON (at byte {}); keeping the default settings", source, e.byte);
        return;
    } catch (const nlohmann::json::exception&) { // a number too large for a double, say
        spdlog::warn("{}: not valid JSON; keeping the default settings", source);
        return;
    }
    if (!config.is_object()) {
        spdlog::warn("{}: not a JSON object; keeping the default settings", source);
        return;
    }
    if (const auto it = config.find("ENABLE_CHALLENGE"); it != config.end()) {
        if (it->is_boolean())
            g_Settings.enableChallenge = it->get<bool>();
        else
            spdlog::warn("{}: ENABLE_CHALLENGE is not true or false; keeping the default", source);
    }
    for (const TextSetting& setting : TEXT_SETTINGS) {
        const auto it = config.find(std::string(setting.member));
        if (it == config.end()) continue; // an unnamed setting keeps its default quietly
        if (it->is_string() && setting.valid(it->get_ref<const std::string&>()))
            g_Settings.*setting.field = it->get<std::string>();
        else
            spdlog::warn("{}: {} is not {}; keeping the default", source, setting.member, setting.form);
    }
}

} // namespace

const bool& GlobalConfig::ENABLE_CHALLENGE = g_Settings.enableChallenge;
const std::string& GlobalConfig::CHALLENGE_ADDRESS = g_Settings.challengeAddress;
const std::string& GlobalConfig::VIDEO_ADS_ID = g_Settings.videoAdsId;
const std::string& GlobalConfig::CLOUD_ApiKey = g_Settings.cloudApiKey;
const std::string& GlobalConfig::CLOUD_SecretKey = g_Settings.cloudSecretKey;
const std::string& GlobalConfig::ANDROID_URL = g_Settings.androidUrl;
const std::string& GlobalConfig::IOS_URL = g_Settings.iosUrl;
const std::string& GlobalConfig::FACEBOOK_APP_DEEP_LINK_ID = g_Settings.facebookAppDeepLinkId;
const std::string& GlobalConfig::CLOUD_Password = g_Settings.cloudPassword;
const std::string& GlobalConfig::CLOUD_MailDomain = g_Settings.cloudMailDomain;
const std::string& GlobalConfig::BANNER_UNIT_ID = g_Settings.bannerUnitId;
const std::string& GlobalConfig::INTERSTITIAL_UNIT_ID = g_Settings.interstitialUnitId;
const std::string& GlobalConfig::PUSH_SENDER_NUMBER = g_Settings.pushSenderNumber;
const std::string& GlobalConfig::SERVER = g_Settings.server;

void GlobalConfig::LoadSettings(const std::filesystem::path& file) {
    const std::string source = "config " + file.string();
    const platform::SmallFile read = platform::ReadSmallFile(file, CONFIG_LIMIT_BYTES);
    if (!read.bytes) {
        ResetSettings();
        spdlog::warn("{}: cannot be read ({}); keeping the default settings", source, read.problem);
        return;
    }
    Load(*read.bytes, source);
}

void GlobalConfig::LoadSettingsText(std::string_view json) {
    Load(json, "config");
}

void GlobalConfig::ResetSettings() {
    g_Settings = Settings{};
}

} // namespace wc
