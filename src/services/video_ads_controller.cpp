/*
 * Plays plain and rewarded video adverts and passes the outcome of a rewarded one to the advert
 * controller. A showing starts only when a video of its kind is ready; the answer goes to the
 * view, and closing the card there sends the outcome on to `HandleRewardResult`. The callbacks
 * hold a handle, so they do nothing once the controller is gone.
 */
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
    // The handle is static and outlives the world, so it is also cleared at the world's end.
    GetWorld().AtEnd([] { m_sInstance = {}; });
}

void VideoAdsController::OnDestroy() {
    // Only the registered controller clears the handle; another one's end leaves it alone.
    if (m_sInstance.Get() == this) m_sInstance = {};
}

void VideoAdsController::Start() {
    if (m_Online) m_Adverts->StartVideos(GlobalConfig::VIDEO_ADS_ID);
}

bool VideoAdsController::IsRewardVideoReady() const {
    return m_Adverts->IsReady(AdKind::RewardedVideo);
}

bool VideoAdsController::IsVideoReady() const {
    return m_Adverts->IsReady(AdKind::Video);
}

void VideoAdsController::ShowRewardVideo() {
    if (IsRewardVideoReady())
        Show(AdKind::RewardedVideo, true);
    else
        AdmobController::VideoRewardNotGranted(AdOutcome::NotReady);
}

void VideoAdsController::ShowVideo() {
    if (IsVideoReady()) Show(AdKind::Video, false);
}

void VideoAdsController::Show(AdKind kind, bool rewarded) {
    const engine::Handle<VideoAdsController> self = HandleOf(this);
    m_Shows[kind == AdKind::RewardedVideo ? 1 : 0] =
        m_Adverts->Show(kind, GlobalConfig::VIDEO_ADS_ID, [self, rewarded](const online::AdShowResult& result) {
            VideoAdsController* s = self.Get();
            if (!s) return;
            // The reward's outcome counts once the player has closed the video.
            const auto closed = [self, rewarded, outcome = result.outcome] {
                if (VideoAdsController* c = self.Get(); c && rewarded) c->HandleRewardResult(outcome);
            };
            // With no view, or a result without a creative, there is no card to close, so `closed`
            // runs at once and a rewarded outcome is still reported.
            if (UIAdvertView* view = s->m_View.Get(); view && result.creative)
                view->ShowFullScreen(result.creative->title, result.creative->line, result.creative->seconds, closed);
            else
                closed();
        });
}

void VideoAdsController::HandleRewardResult(AdOutcome result) {
    if (result != AdOutcome::Finished) {
        spdlog::info("adverts: the rewarded video was not watched to its end ({}); nothing is granted",
                     online::AdOutcomeName(result));
        AdmobController::VideoRewardNotGranted(result);
        return;
    }
    if (AdmobController* adverts = AdmobController::Instance()) adverts->VideoRewardFinish();
}

} // namespace wc
