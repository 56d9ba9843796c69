#pragma once
// Plain and rewarded video adverts, from the server's video placements "video" and "rewardedVideo". Each placement
// is loaded when the controller starts and again after each showing (and 10 seconds after a load that failed), so
// that the spin wheel and the pacing find a video ready whenever the server has one. A showing covers the screen with
// the video's card; a rewarded video that finished grants its reward through the advert controller, one that was
// skipped or failed grants nothing, and one that is not ready is not shown.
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
    static constexpr float RELOAD_SECONDS = 10;

    // `adverts` must outlive the controller; `online` says whether a server is there to ask.
    VideoAdsController(online::Adverts& adverts, bool online)
        : engine::Component(engine::Tick::Update), m_Adverts(&adverts), m_Online(online) {}

    // The registered controller, or nullptr.
    static VideoAdsController* Instance() { return m_sInstance.Get(); }

    void Awake() override;
    void Start() override;
    void Update(float deltaTime) override;
    void OnDestroy() override;

    // Whether a rewarded video is ready to show.
    bool IsRewardVideoReady() const;
    // Whether a plain video is ready to show.
    bool IsVideoReady() const;
    // Shows the rewarded video when it is ready, its result going to `HandleRewardResult`; otherwise nothing.
    void ShowRewardVideo();
    // Shows the plain video when it is ready; otherwise nothing.
    void ShowVideo();
    // A finished rewarded video grants the video spin; a skipped or failed one nothing.
    void HandleRewardResult(online::AdOutcome result);

    engine::Handle<UIAdvertView> m_View; // where a video shows

private:
    void Load(online::AdKind kind);
    void Show(online::AdKind kind, bool rewarded);
    static std::size_t SlotOf(online::AdKind kind);

    online::Adverts* m_Adverts;
    bool m_Online;
    // By placement: video, rewarded video.
    std::array<online::Ticket, 2> m_Loads, m_Shows;
    std::array<float, 2> m_ReloadIn{}; // seconds until a failed load is tried again; 0 while none waits
    static engine::Handle<VideoAdsController> m_sInstance;
};

} // namespace wc
