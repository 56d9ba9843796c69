// The service settings come from a file beside the game that anyone can edit: any bytes must load or be refused,
// never crash, and every setting must keep the form its readers rely on.
#include "core/global_config.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <spdlog/spdlog.h>
#include <string>
#include <string_view>

namespace {

bool Digits(const std::string& s, std::size_t count, bool hex) {
    return s.size() == count && std::ranges::all_of(s, [hex](unsigned char c) {
               return hex ? std::isxdigit(c) != 0 : std::isdigit(c) != 0;
           });
}

bool StorePage(const std::string& s) {
    return s.empty() || s.starts_with("https://");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    spdlog::set_level(spdlog::level::off); // a warning for each bad value is right, and only noise here
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using wc::GlobalConfig;
    GlobalConfig::LoadSettingsText(std::string_view(reinterpret_cast<const char*>(data), size));
    const bool sound = Digits(GlobalConfig::CHALLENGE_ADDRESS, 24, true) &&
                       Digits(GlobalConfig::VIDEO_ADS_ID, 7, false) && Digits(GlobalConfig::CLOUD_ApiKey, 64, true) &&
                       Digits(GlobalConfig::CLOUD_SecretKey, 64, true) &&
                       Digits(GlobalConfig::FACEBOOK_APP_DEEP_LINK_ID, 16, false) &&
                       StorePage(GlobalConfig::ANDROID_URL) && StorePage(GlobalConfig::IOS_URL);
    if (!sound) __builtin_trap();
    GlobalConfig::ResetSettings();
    return 0;
}
