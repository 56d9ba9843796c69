/*
 * Forwards each request to the matching function in one shared set, and passes over a function
 * that was not given. `Use` replaces the whole set at once.
 */
#include "screens/advert_requests.h"

namespace wc {

AdvertRequests::Hooks AdvertRequests::s_Hooks;

void AdvertRequests::Use(engine::World& world, Hooks hooks) {
    s_Hooks = std::move(hooks);
    // The set is static and would outlive the world, along with whatever its functions captured.
    world.AtEnd([] { s_Hooks = {}; });
}

void AdvertRequests::ShowAdBanner() {
    if (s_Hooks.showBanner) s_Hooks.showBanner();
}

void AdvertRequests::HideAdBanner() {
    if (s_Hooks.hideBanner) s_Hooks.hideBanner();
}

void AdvertRequests::ShowInterstitial(bool isFocus) {
    if (s_Hooks.showInterstitial) s_Hooks.showInterstitial(isFocus);
}

bool AdvertRequests::IsRewardVideoReady() {
    return s_Hooks.rewardVideoReady && s_Hooks.rewardVideoReady();
}

bool AdvertRequests::WatchSpinVideo() {
    if (!s_Hooks.watchSpinVideo) return false;
    s_Hooks.watchSpinVideo();
    return true;
}

} // namespace wc
