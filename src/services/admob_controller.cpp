/*
 * Decides when the player sees a banner, a full-screen advert, a video or the special offer. Awake
 * registers the one instance and listens for notices, Start makes the first requests, and Update
 * runs the timers that space adverts out and retry failed loads. Game code and a regained window
 * focus both lead to ShowInterstitial, which picks what to show from those timers and counters.
 * Answers from the advert service arrive later through callbacks, which hold a handle and do
 * nothing once the controller is gone.
 */
#include "services/admob_controller.h"

#include "core/game_manager.h"
#include "core/global_config.h"
#include "engine/world.h"
#include "platform/settings_store.h"
#include "screens/map_controller.h"
#include "screens/ui_advert_view.h"
#include "screens/ui_ingame.h"

#include <spdlog/spdlog.h>

namespace wc {

using online::AdKind;
using online::AdNotice;
using online::AdOutcome;

engine::Handle<AdmobController> AdmobController::m_sInstnace;

namespace {

// Runs the count-down on by a frame; answers true in the frame it ends, and then holds none.
bool CountDown(std::optional<float>& secondsLeft, float deltaTime) {
    // An empty value means no count-down is running, so nothing ever ends.
    if (!secondsLeft) return false;
    *secondsLeft -= deltaTime;
    // With 0.02 left and frames of 0.016, the first frame leaves 0.004 and answers false; the
    // second goes below zero, clears the value and answers true once.
    if (*secondsLeft > 0) return false;
    secondsLeft.reset();
    return true;
}

} // namespace

void AdmobController::Awake() {
    m_sInstnace = HandleOf(this);
    // The handle is static and would outlast the world it points into, so it is emptied when the
    // world ends.
    GetWorld().AtEnd([] { m_sInstnace = {}; });
    GetWorld().KeepAcrossLoads(Object());
    const engine::Handle<AdmobController> self = HandleOf(this);
    m_Notices = m_Adverts->Listen([self](AdNotice notice) {
        AdmobController* s = self.Get();
        if (!s) return;
        switch (notice) {
        case AdNotice::BannerFailedToLoad:
            s->OnBannerFailedToLoad();
            break;
        case AdNotice::InterstitialFailedToLoad:
            s->OnInterstitialFailedToLoad();
            break;
        case AdNotice::InterstitialClosed:
            s->OnInterstitialClosed();
            break;
        }
    });
}

void AdmobController::OnDestroy() {
    // Clears the handle only if it still names this object; a later controller that has registered
    // itself stays reachable.
    if (m_sInstnace.Get() == this) m_sInstnace = {};
}

void AdmobController::Start() {
    // The stored 1 means an earlier run already let the first advert opportunity pass.
    if (m_Store->GetInt(KEY_SHOW_FIRST_TIME, 0) == 1) m_ShowFirstTime = true;
    if (!m_Online) spdlog::info("adverts: no server is set; no advert is shown in this run");
    RequestBanner();
    RequestInterstitial();
}

void AdmobController::Update(float deltaTime) {
    // Runs on below zero without harm, as it is only ever compared with zero.
    timeShow -= deltaTime;
    timeShowFocus -= deltaTime;
    if (timeShowFocus <= 0) {
        isGoodToShow = true;
        timeShowFocus = FOCUS_SECONDS;
    }
    // CountDown must stand first in the condition: behind a false test it would not be called and
    // its time would stand still. LoadBanner, unlike RequestBanner, keeps the existing bannerView
    // and with it the wanted flag.
    if (CountDown(m_BannerReloadIn, deltaTime) && bannerView) LoadBanner();
    if (CountDown(m_InterstitialReloadIn, deltaTime) && !IsInterstitialLoaded()) RequestInterstitial();
    if (GetWorld().GetInput().FocusGained() && isGoodToShow) {
        ShowInterstitial(true);
        // The turn is used up even if ShowInterstitial showed nothing, so the next advert on focus
        // is at least FOCUS_SECONDS away.
        isGoodToShow = false;
        timeShowFocus = FOCUS_SECONDS;
    }
}

int AdmobController::CurrentLevel() {
    const GameManager* gm = GameManager::Instance();
    return gm ? gm->GetCurrentLevel() : 0;
}

// The order of the tests matters: the pause between adverts comes first, then the special offer,
// then the skipped first opportunity, and only then an advert. A call from regained focus never
// opens the offer.
void AdmobController::ShowInterstitial(bool isFocus) {
    const int level = CurrentLevel();
    if (timeShow > 0) {
        // Every call during the pause counts, those from focus too, and enough of them bring up
        // the special offer early.
        ++m_CountRateRemoveAds;
        if (level >= SPECIAL_OFFER_LEVEL && !m_RateUsShowed && m_CountRateRemoveAds >= SPECIAL_OFFER_CALLS && !isFocus)
            OpenSpecialOffer();
        return;
    }
    // The offer takes the place of one advert. It does not restart timeShow, so the next call can
    // show an advert straight away.
    if (m_CountInterstitialShow >= TIER2_FROM_ADVERT && !m_RateUsShowed && level >= SPECIAL_OFFER_LEVEL && !isFocus) {
        OpenSpecialOffer();
        return;
    }
    if (!m_ShowFirstTime) {
        // An install's very first advert opportunity passes without one.
        m_ShowFirstTime = true;
        m_Store->SetInt(KEY_SHOW_FIRST_TIME, 1);
        if (!IsInterstitialLoaded()) RequestInterstitial();
        return;
    }
    if (IsInterstitialLoaded()) {
        CountAdvertShown();
        ShowLoadedInterstitial();
        return;
    }
    // A ready video stands in for the missing interstitial and starts the same pause. Either way
    // the request below tries to have an interstitial for the next call.
    if (VideoAdsController* video = VideoAdsController::Instance(); video && video->IsVideoReady()) {
        video->ShowVideo();
        CountAdvertShown();
    }
    RequestInterstitial();
}

void AdmobController::CountAdvertShown() {
    ++m_CountInterstitialShow;
    // The advert that brings the count to TIER2_FROM_ADVERT is already followed by the second
    // tier's pause, as timeShowMax changes before it is copied.
    if (m_CountInterstitialShow >= TIER2_FROM_ADVERT) timeShowMax = timeShowMaxTier2;
    timeShow = timeShowMax;
}

void AdmobController::OpenSpecialOffer() {
    // Set even when there is no in-game screen to open the offer on; ShowInterstitial tests it and
    // so comes here only once.
    m_RateUsShowed = true;
    const GameManager* gm = GameManager::Instance();
    if (UIIngame* ui = gm ? gm->UIIngameInstance() : nullptr) ui->ShowSpecialOffer();
}

void AdmobController::ShowAdBanner() {
    if (!bannerView) return;
    // The wish is remembered, so a banner that finishes loading later still appears through
    // LoadBanner's callback.
    bannerView->wanted = true;
    DisplayBanner();
}

void AdmobController::HideAdBanner() {
    if (!bannerView) return;
    // The creative is kept, so showing the banner again draws it at once without asking the
    // service.
    bannerView->wanted = false;
    if (UIAdvertView* view = m_View.Get()) view->HideBanner();
}

void AdmobController::DisplayBanner() {
    if (!bannerView || !bannerView->wanted) return;
    UIAdvertView* view = m_View.Get();
    if (bannerView->creative) {
        if (view) view->ShowBanner(bannerView->creative->title, bannerView->creative->line);
        return;
    }
    // Without a loaded banner there is nothing to ask for yet, and LoadBanner's callback comes
    // back here. A show still pending must not be started twice.
    if (!m_Adverts->IsReady(AdKind::Banner) || bannerView->show.Pending()) return;
    const engine::Handle<AdmobController> self = HandleOf(this);
    bannerView->show =
        m_Adverts->Show(AdKind::Banner, GlobalConfig::BANNER_UNIT_ID, [self](const online::AdShowResult& result) {
            AdmobController* s = self.Get();
            if (!s || !s->bannerView || !result.creative) return;
            s->bannerView->creative = result.creative;
            // The second pass finds the creative and draws it. It also tests wanted again, so a
            // banner hidden while the answer was on its way stays hidden.
            s->DisplayBanner();
        });
}

void AdmobController::RequestBanner() {
    bannerView.emplace();
    LoadBanner();
}

void AdmobController::LoadBanner() {
    if (!m_Online || !bannerView) return;
    const engine::Handle<AdmobController> self = HandleOf(this);
    // With the old creative left in place, DisplayBanner would go on drawing it and never ask for
    // the newly loaded one.
    bannerView->creative.reset();
    bannerView->load = m_Adverts->Load(AdKind::Banner, GlobalConfig::BANNER_UNIT_ID, [self](AdOutcome outcome) {
        if (AdmobController* s = self.Get(); s && outcome == AdOutcome::Loaded) s->DisplayBanner();
    });
}

void AdmobController::RequestInterstitial() {
    // Made even without a server, in which case it holds no load. No callback is needed:
    // IsInterstitialLoaded asks for readiness, and failures arrive as a notice.
    interstitial.emplace();
    if (!m_Online) return;
    interstitial->load = m_Adverts->Load(AdKind::Interstitial, GlobalConfig::INTERSTITIAL_UNIT_ID, {});
}

bool AdmobController::IsInterstitialLoaded() const {
    return interstitial && m_Adverts->IsReady(AdKind::Interstitial);
}

void AdmobController::ShowLoadedInterstitial() {
    if (!interstitial) return;
    const engine::Handle<AdmobController> self = HandleOf(this);
    interstitial->show = m_Adverts->Show(
        AdKind::Interstitial, GlobalConfig::INTERSTITIAL_UNIT_ID, [self](const online::AdShowResult& result) {
            AdmobController* s = self.Get();
            if (!s || !result.creative) return; // not shown: nothing to close
            // Looks the controller up anew, because the player may close the advert long after
            // this callback has ended.
            const auto closed = [self] {
                if (AdmobController* c = self.Get()) c->m_Adverts->Dismissed(AdKind::Interstitial);
            };
            if (UIAdvertView* view = s->m_View.Get())
                view->ShowFullScreen(result.creative->title, result.creative->line, result.creative->seconds, closed);
            else
                closed(); // a run without the advert's screen closes it at once
        });
}

void AdmobController::OnBannerFailedToLoad() {
    spdlog::info("banner failed to load");
    // Update loads again when this runs out. Another failure meanwhile starts the wait afresh;
    // waits do not add up.
    m_BannerReloadIn = RELOAD_SECONDS;
}

void AdmobController::OnInterstitialFailedToLoad() {
    spdlog::info("interstitial failed to load");
    m_InterstitialReloadIn = RELOAD_SECONDS;
}

void AdmobController::OnInterstitialClosed() {
    // The advert just closed is used up, so the next one is requested at once, without the wait
    // that follows a failure.
    RequestInterstitial();
}

void AdmobController::WatchVideoReward(VideoRewardType /*type*/) {
    // Comes first so that the focus regained after the video does not bring up an interstitial as
    // well.
    NotGoodToShowFocus();
    if (VideoAdsController* video = VideoAdsController::Instance())
        video->ShowRewardVideo();
    else
        VideoRewardNotGranted(online::AdOutcome::NotReady);
}

void AdmobController::NotGoodToShowFocus() {
    isGoodToShow = false;
    timeShowFocus = FOCUS_SECONDS;
}

void AdmobController::WatchVideo() {
    if (VideoAdsController* video = VideoAdsController::Instance()) video->ShowVideo();
}

void AdmobController::VideoRewardFinish() {
    const GameManager* gm = GameManager::Instance();
    if (UIProgMap* map = gm ? gm->UIProgMapInstance() : nullptr) map->SpinByVideo();
}

void AdmobController::VideoRewardNotGranted(online::AdOutcome outcome) {
    const GameManager* gm = GameManager::Instance();
    // Only Skipped passes true; any other outcome, such as NotReady when there is no video
    // controller, passes false.
    if (UIProgMap* map = gm ? gm->UIProgMapInstance() : nullptr)
        map->SpinVideoMissed(outcome == online::AdOutcome::Skipped);
}

} // namespace wc
