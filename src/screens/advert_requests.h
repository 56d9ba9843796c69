#pragma once
// Where the screens ask for adverts: the loading overlay shows the banner, the level popup and the results panel
// take it away while they are open, the results panel asks for an interstitial, and the spin wheel for a rewarded
// video (whose outcome comes back through the map: a finished video turns the wheel, any other ends the wait for
// it). The screens know no advert
// controller; the boot scene hands the run's requests over (`Use`), and until it does, or after its run has ended,
// every request does nothing.
#include "engine/world.h"

#include <functional>

namespace wc {

class AdvertRequests {
public:
    struct Hooks {
        std::function<void()> showBanner;
        std::function<void()> hideBanner;
        std::function<void(bool isFocus)> showInterstitial;
        std::function<bool()> rewardVideoReady;
        std::function<void()> watchSpinVideo;
    };

    // The requests go to `hooks` until `world` ends.
    static void Use(engine::World& world, Hooks hooks);
    // Shows the banner at the bottom of the screen, if there is one.
    static void ShowAdBanner();
    // Takes the banner away, if there is one.
    static void HideAdBanner();
    // Asks for a full-screen advert between two screens (`isFocus`: on the player's return to the game).
    static void ShowInterstitial(bool isFocus);
    // Whether a rewarded video is ready to show.
    static bool IsRewardVideoReady();
    // Shows the rewarded video for a spin of the wheel; answers false when there is nothing to ask, and then no
    // outcome will come.
    static bool WatchSpinVideo();

private:
    static Hooks s_Hooks;
};

} // namespace wc
