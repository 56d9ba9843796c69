#include "services/video_ads_controller.h"

#include "core/global_config.h"
#include "engine/world.h"
#include "screens/ui_advert_view.h"
#include "services/admob_controller.h"

#include <spdlog/spdlog.h>

namespace wc {

using online::AdKind;
using online::AdOutcome;

engine::Handle<VideoAdsController> VideoAdsController::m_sInstance;

void VideoAdsController::Awake() {
    m_sInstance = HandleOf(this);
    GetWorld().AtEnd([] { m_sInstance = {}; });
}

void VideoAdsController::OnDestroy() {
    if (m_sInstance.Get() == this) m_sInstance = {};
}

void VideoAdsController::Start() {
    // The video placements are made ready with the game's id.
    Load(AdKind::Video);
    Load(AdKind::RewardedVideo);
}

std::size_t VideoAdsController::SlotOf(AdKind kind) {
    return kind == AdKind::RewardedVideo ? 1 : 0;
}

void VideoAdsController::Update(float deltaTime) {
    for (const AdKind kind : {AdKind::Video, AdKind::RewardedVideo}) {
        float& left = m_ReloadIn[SlotOf(kind)];
        if (left <= 0) continue;
        left -= deltaTime;
        if (left <= 0 && !m_Adverts->IsReady(kind)) Load(kind);
    }
}

void VideoAdsController::Load(AdKind kind) {
    if (!m_Online) return;
    const engine::Handle<VideoAdsController> self = HandleOf(this);
    m_Loads[SlotOf(kind)] = m_Adverts->Load(kind, GlobalConfig::VIDEO_ADS_ID, [self, kind](AdOutcome outcome) {
        if (VideoAdsController* s = self.Get(); s && outcome != AdOutcome::Loaded)
            s->m_ReloadIn[SlotOf(kind)] = RELOAD_SECONDS;
    });
}

bool VideoAdsController::IsRewardVideoReady() const {
    return m_Adverts->IsReady(AdKind::RewardedVideo);
}

bool VideoAdsController::IsVideoReady() const {
    return m_Adverts->IsReady(AdKind::Video);
}

void VideoAdsController::ShowRewardVideo() {
    if (IsRewardVideoReady()) Show(AdKind::RewardedVideo, true);
}

void VideoAdsController::ShowVideo() {
    if (IsVideoReady()) Show(AdKind::Video, false);
}

void VideoAdsController::Show(AdKind kind, bool rewarded) {
    const engine::Handle<VideoAdsController> self = HandleOf(this);
    m_Shows[SlotOf(kind)] =
        m_Adverts->Show(kind, GlobalConfig::VIDEO_ADS_ID, [self, kind, rewarded](const online::AdShowResult& result) {
            VideoAdsController* s = self.Get();
            if (!s) return;
            if (UIAdvertView* view = s->m_View.Get(); view && result.creative)
                view->ShowFullScreen(result.creative->title, result.creative->line, result.creative->seconds, {});
            if (rewarded) s->HandleRewardResult(result.outcome);
            s->Load(kind); // the placement is used up: the next video is asked for at once
        });
}

void VideoAdsController::HandleRewardResult(AdOutcome result) {
    if (result != AdOutcome::Finished) {
        spdlog::info("adverts: the rewarded video was not watched to its end ({}); nothing is granted",
                     online::AdOutcomeName(result));
        return;
    }
    if (AdmobController* adverts = AdmobController::Instance()) adverts->VideoRewardFinish();
}

} // namespace wc
