#include "scenes/game.h"

#include "board/board.h"
#include "core/analytics.h"
#include "core/global_config.h"
#include "core/refrigerator.h"
#include "devtools/play_test.h"
#include "scenes/first_scene.h"
#include "scenes/loading_scene.h"
#include "scenes/map_scene.h"
#include "scenes/play_scene.h"
#include "scenes/wobble_board.h"
#include "screens/advert_requests.h"
#include "screens/ui_panel_result.h"
#include "screens/ui_rate_us.h"
#include "services/admob_controller.h"
#include "services/video_ads_controller.h"

#include <spdlog/spdlog.h>

namespace wc {

namespace {
constexpr const char* SETTINGS_FILE = "settings.db";
constexpr const char* IN_MEMORY = ":memory:"; // SQLite's store that lives only as long as the run
constexpr int HEADLESS_MIX_RATE = 48'000;
// The screens' advert requests go to the run's advert controller, while there is one.
AdvertRequests::Hooks AdvertsOfTheRun() {
    AdvertRequests::Hooks hooks;
    hooks.showBanner = [] {
        if (AdmobController* adverts = AdmobController::Instance()) adverts->ShowAdBanner();
    };
    hooks.hideBanner = [] {
        if (AdmobController* adverts = AdmobController::Instance()) adverts->HideAdBanner();
    };
    hooks.showInterstitial = [](bool isFocus) {
        if (AdmobController* adverts = AdmobController::Instance()) adverts->ShowInterstitial(isFocus);
    };
    hooks.rewardVideoReady = [] {
        const VideoAdsController* video = VideoAdsController::Instance();
        return video && video->IsRewardVideoReady();
    };
    // With no advert controller the video never shows: the spin wheel hears so at once.
    hooks.watchSpinVideo = [] {
        if (AdmobController* adverts = AdmobController::Instance())
            adverts->WatchVideoReward(VideoRewardType::Spin);
        else
            AdmobController::VideoRewardNotGranted(online::AdOutcome::NotReady);
    };
    return hooks;
}

} // namespace

Game::Game(const RunOptions& options, bool headless, const char* argv0) : m_Options(options) {
    m_Content = std::make_unique<platform::Content>(m_Options.contentDir, m_Options.levels, argv0);
    std::string problem;
    m_Settings = platform::SettingsStore::Open(
        m_Options.settingsInMemory ? std::filesystem::path(IN_MEMORY) : m_Options.dataDir / SETTINGS_FILE, &problem);
    if (!m_Settings) {
        // The player's file stays as it is; this run plays on without keeping anything.
        spdlog::error("playing without saving: {}", problem);
        m_Settings = platform::SettingsStore::Open(IN_MEMORY);
    }
    // Headless runs mix into memory: the same sound decisions, no sound card.
    m_Audio = headless ? platform::AudioDevice::OpenLoopback(HEADLESS_MIX_RATE) : platform::AudioDevice::Open();
    if (headless)
        m_Urls = std::make_unique<platform::LoggedUrlOpener>();
    else
        m_Urls = std::make_unique<platform::DesktopUrlOpener>();
    m_World = std::make_unique<engine::World>(engine::World::Options{m_Options.seed, headless});
    if (m_Options.config) GlobalConfig::LoadSettings(*m_Options.config); // after the world: they end with it
    // Push messages show on the desktop in a window; headless runs write them to the log.
    std::unique_ptr<online::Notifier> notifier;
    if (headless)
        notifier = std::make_unique<online::LogNotifier>();
    else
        notifier = online::MakeDesktopNotifier("Wobblecrest");
    online::OnlineSettings link = OnlineLink::FromConfig();
    if (m_Options.server) link.serverUrl = *m_Options.server; // --server stands in for the config's "server"
    m_Online = std::make_unique<OnlineLink>(std::move(link), std::move(notifier));
    if (m_Online->Online()) spdlog::info("playing online with {}", m_Online->Backend().ServerUrl());
    RegisterFirstScene(*m_World, *m_Settings, *m_Content, m_Audio.get(), *m_Online, m_Options.dataDir);
    RegisterWobbleBoard(*m_World);
    RegisterLoadingScene(*m_World);
    RegisterPlayScene(*m_World);
    RegisterMapScenes(*m_World);
    Analytics::Open(*m_World, m_Options.dataDir);
    UIPanelResult::UseSettings(*m_World, *m_Settings);
    StorePage::Use(*m_World, *m_Settings, *m_Urls);
    AdvertRequests::Use(*m_World, AdvertsOfTheRun());
    // A board that starts with the play-test request set plays the level editor's play test.
    Board::UsePlayTest(*m_World, [](Board& board) { return PlayTesting(board); });
}

void Game::UseUrlOpener(std::unique_ptr<platform::UrlOpener> opener) {
    m_Urls = std::move(opener);
    StorePage::Use(*m_World, *m_Settings, *m_Urls);
}

Game::~Game() {
    m_World.reset(); // the scenes end before the store, the content, the sound and the opener they use
}

void Game::Boot() {
    m_World->LoadScene(FIRST_SCENE);
    if (m_Options.level) {
        // Straight into the level: the boot screen goes before it starts, the run-long objects stay.
        Refrigerator::Instance().SetLevelToPlay(*m_Options.level);
        Refrigerator::Instance().SetIsEvent(m_Options.event);
        m_World->LoadScene("PlayScene");
    }
}

} // namespace wc
