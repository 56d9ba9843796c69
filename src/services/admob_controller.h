#pragma once
// The run's adverts and their pacing: a banner at the bottom of the screen, and an interstitial (a full-screen
// advert between levels) whose showing the game paces. Between two adverts a cool-down runs, 120 seconds after each
// of the first two of a run and 90 seconds from the third on; the very first advert opportunity of an install shows
// nothing; a chance to show one when the player comes back to the game opens every 30 seconds, and a rewarded video
// or a social login holds it back for another 30; from level 30 on, the play screen's special offer takes an
// advert's place once a run. When no interstitial is loaded a plain video stands in. A banner or an interstitial
// that failed to load is asked for again 10 seconds later, without limit (a count-down of the frame, not a routine,
// so that a game waiting for the player is not kept busy by it).
//
// The adverts come from the game's server through the online layer, and show on the run's advert view. The screens
// reach the controller through the requests the boot scene wires in. It registers itself as the run's instance when
// it wakes and stands on a run-long object. With no server it asks for nothing, says so once in the log, and no
// advert shows; the pacing still keeps its counts.
#include "engine/handle.h"
#include "engine/object.h"
#include "online/adverts.h"
#include "services/video_ads_controller.h"

#include <optional>

namespace wc::platform {
class SettingsStore;
}

namespace wc {

class UIAdvertView;

// A banner: its load, and its creative once shown, kept for its next showing.
struct AdBannerView {
    online::Ticket load;
    online::Ticket show;
    std::optional<online::AdCreative> creative;
    bool wanted = false; // the screens want it shown
};
// An interstitial: its load and its showing.
struct AdInterstitial {
    online::Ticket load;
    online::Ticket show;
};

class AdmobController : public engine::Component {
public:
    static constexpr const char* KEY_SHOW_FIRST_TIME = "key_show_firsttime";
    static constexpr float RELOAD_SECONDS = 10;     // after a failed load
    static constexpr float FOCUS_SECONDS = 30;      // between two chances of an advert on the return to the game
    static constexpr float COOL_DOWN_SECONDS = 120; // after each of the first adverts of a run
    static constexpr float COOL_DOWN_TIER2_SECONDS = 90;
    static constexpr int TIER2_FROM_ADVERT = 3;    // the shorter cool-down from this advert of a run on
    static constexpr int SPECIAL_OFFER_LEVEL = 30; // the special offer is made from this level on
    static constexpr int SPECIAL_OFFER_CALLS = 6;  // asks during cool-downs before the offer may take one's place

    // The store and the adverts must outlive the controller; `online` says whether a server is there to ask.
    AdmobController(platform::SettingsStore& store, online::Adverts& adverts, bool online)
        : engine::Component(engine::Tick::Update), m_Store(&store), m_Adverts(&adverts), m_Online(online) {}

    // The registered controller, or nullptr.
    static AdmobController* Instance() { return m_sInstnace.Get(); }

    void Awake() override;
    void Start() override;
    void Update(float deltaTime) override;
    void OnDestroy() override;

    // Shows an interstitial if the pacing allows one now (`isFocus`: the player has come back to the game).
    void ShowInterstitial(bool isFocus);
    // Shows the banner, once it has loaded.
    void ShowAdBanner();
    // Takes the banner away.
    void HideAdBanner();
    // Shows the rewarded video for `type`, holding back the return-to-game advert meanwhile.
    void WatchVideoReward(VideoRewardType type);
    // Holds back the return-to-game advert for another 30 seconds.
    void NotGoodToShowFocus();
    // Shows the plain video.
    void WatchVideo();
    // A rewarded video for a spin has finished: the map's spin panel turns its wheel once at no charge.
    void VideoRewardFinish();
    // A rewarded video for a spin ended with `outcome` and grants nothing: the map's spin panel stops waiting for it
    // (a video that was skipped counts as watched; one that failed or never showed is to be had again).
    static void VideoRewardNotGranted(online::AdOutcome outcome);

    // The advert layer's notices.
    void OnBannerFailedToLoad();
    void OnInterstitialFailedToLoad();
    void OnInterstitialClosed();

    // Makes the banner and loads it.
    void RequestBanner();
    // Makes a new interstitial and loads it.
    void RequestInterstitial();
    // Whether the current interstitial has loaded and not been shown.
    bool IsInterstitialLoaded() const;

    std::optional<AdBannerView> bannerView;
    std::optional<AdInterstitial> interstitial;
    int m_CountInterstitialShow = 0;
    bool m_RateUsShowed = false;
    int m_CountRateRemoveAds = 0;
    bool m_ShowFirstTime = false;
    bool isGoodToShow = false;
    float timeShowFocus = FOCUS_SECONDS;
    float timeShow = 0;
    float timeShowMax = COOL_DOWN_SECONDS;
    float timeShowMaxTier2 = COOL_DOWN_TIER2_SECONDS;

    engine::Handle<UIAdvertView> m_View; // where the adverts show

private:
    void LoadBanner();
    void DisplayBanner();
    void ShowLoadedInterstitial();
    // Counts an advert shown and starts the cool-down after it.
    void CountAdvertShown();
    // The special offer takes an advert's place: once a run.
    void OpenSpecialOffer();
    // The level the player has reached.
    static int CurrentLevel();

    platform::SettingsStore* m_Store;
    online::Adverts* m_Adverts;
    bool m_Online;
    online::Ticket m_Notices;
    // Seconds until a failed banner or interstitial is asked for again; none while no reload waits.
    std::optional<float> m_BannerReloadIn, m_InterstitialReloadIn;
    static engine::Handle<AdmobController> m_sInstnace;
};

} // namespace wc
