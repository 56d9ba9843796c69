/*
 * Notes a rate tap and opens the store page through two static pointers borrowed for one run.
 */
#include "screens/ui_rate_us.h"

#include "core/global_config.h"
#include "core/sound_manager.h"
#include "platform/settings_store.h"
#include "platform/url_opener.h"

#include <spdlog/spdlog.h>

namespace wc {

platform::SettingsStore* StorePage::s_Store = nullptr;
platform::UrlOpener* StorePage::s_Opener = nullptr;

void StorePage::Use(engine::World& world, platform::SettingsStore& store, platform::UrlOpener& opener) {
    s_Store = &store;
    s_Opener = &opener;
    // Clearing both at the world's end makes a later `Open` find null instead of a dangling
    // pointer.
    world.AtEnd([] {
        s_Store = nullptr;
        s_Opener = nullptr;
    });
}

bool StorePage::Open() {
    // Written before the address check, so the key is set even when no page opens.
    if (s_Store) s_Store->SetInt(OPEN_RATE_KEY, 1);
    if (GlobalConfig::ANDROID_URL.empty()) {
        spdlog::warn("no store page to open: the config names none (ANDROID_URL)");
        return false;
    }
    return s_Opener && s_Opener->Open(GlobalConfig::ANDROID_URL);
}

void UIPanelRateUs::RateNow() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClick();
    StorePage::Open();
}

} // namespace wc
