#pragma once
// Plain and rewarded video adverts, from the server's video placements "video" and "rewardedVideo". The placements
// are started with the game's video id when the controller starts, and load themselves from then on (again after each
// showing, and a while after a load that failed), so that the spin wheel and the pacing find a video ready whenever
// the server has one. A showing covers the screen with the video's card; a rewarded video that finished grants its
// reward through the advert controller once its card is closed, one that was skipped or failed grants nothing, and
// one that is not ready is not shown (the spin wheel hears of each of these too).
//
// It registers itself as the run's instance when it wakes and lives as long as its object; with no server it asks
// for nothing and no video is ever ready.
#include "engine/handle.h"
#include "engine/object.h"
#include "online/adverts.h"

#include <array>

namespace wc {

class UIAdvertView;

// What a rewarded video pays.
enum class VideoRewardType { Spin = 0 };

class VideoAdsController : public engine::Component {
public:
    // `adverts` must outlive the controller; `online` says whether a server is there to ask.
    VideoAdsController(online::Adverts& adverts, bool online) : m_Adverts(&adverts), m_Online(online) {}

    // The registered controller, or nullptr.
    static VideoAdsController* Instance() { return m_sInstance.Get(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Whether a rewarded video is ready to show.
    bool IsRewardVideoReady() const;
    // Whether a plain video is ready to show.
    bool IsVideoReady() const;
    // Shows the rewarded video when it is ready, its result going to `HandleRewardResult`; otherwise the spin wheel
    // hears at once that no video showed.
    void ShowRewardVideo();
    // Shows the plain video when it is ready; otherwise nothing.
    void ShowVideo();
    // A finished rewarded video grants the video spin; a skipped or failed one nothing, and the spin wheel stops
    // waiting for it.
    void HandleRewardResult(online::AdOutcome result);

    engine::Handle<UIAdvertView> m_View; // where a video shows

private:
    void Show(online::AdKind kind, bool rewarded);

    online::Adverts* m_Adverts;
    bool m_Online;
    std::array<online::Ticket, 2> m_Shows; // video, rewarded video
    static engine::Handle<VideoAdsController> m_sInstance;
};

} // namespace wc
