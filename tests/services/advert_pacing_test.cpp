// The advert pacing, played through the real game headless against the real server: the install's first chance
// passes without an advert, cool-downs of 120 and then 90 seconds, the special offer once a run from level 30, the
// return to the game held back after a rewarded video, and what a rewarded video grants.
#include "core/game_manager.h"
#include "screens/advert_requests.h"
#include "screens/map_controller.h"
#include "screens/ui_spin.h"
#include "services/video_ads_controller.h"
#include "tests/services/online_game.h"
#include "tests/services/server_program.h"
#include "tests/support/log_capture.h"

#include <gtest/gtest.h>
#include <sstream>

namespace wc::testing {
namespace {

using nlohmann::json;

enum class Shown { Nothing, Advert, SpecialOffer };

class AdvertPacingTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(m_Server.Address().empty()) << "the server did not start"; }

    void Start(GameStart start) {
        if (!start.config) start.config = m_Server.GameConfig();
        m_Game = std::make_unique<OnlineGame>(m_Data.path(), start);
        ASSERT_TRUE(m_Game->Answered());
    }

    // The results panel's ask for an interstitial, once the last one has been loaded again: what it showed. An
    // advert is closed once its close button shows, an offer at once.
    Shown Ask() {
        OnlineGame& g = *m_Game;
        EXPECT_TRUE(g.Until([&] { return g.adverts().IsInterstitialLoaded(); }));
        const int before = g.adverts().m_CountInterstitialShow;
        AdvertRequests::ShowInterstitial(false);
        if (g.PopupOpen("PanelSpecialOffer")) {
            EXPECT_TRUE(g.Run("tap SpecialOfferClose")["ok"].get<bool>());
            g.Run("settle");
            return Shown::SpecialOffer;
        }
        if (g.adverts().m_CountInterstitialShow == before) {
            g.Run("wait 0.2");
            EXPECT_FALSE(g.view().FullScreenShown());
            return Shown::Nothing;
        }
        m_ShownAt = g.world().Time().time;
        EXPECT_TRUE(g.Until([&] { return g.view().FullScreenShown(); }));
        EXPECT_FALSE(g.Run("tap AdvertClose")["ok"].get<bool>()) << "the close button waits for the advert's seconds";
        g.Run("wait 5.1");
        EXPECT_TRUE(g.Run("tap AdvertClose")["ok"].get<bool>());
        EXPECT_FALSE(g.view().FullScreenShown());
        return Shown::Advert;
    }

    ServerProgram m_Server;
    ScratchFolder m_Data;
    std::unique_ptr<OnlineGame> m_Game;
    double m_ShownAt = 0; // game time of the last advert shown
};

class CoolDownTest : public AdvertPacingTest, public ::testing::WithParamInterface<int> {};

TEST_P(CoolDownTest, TheInstallsFirstChancePassesThenAdvertsCoolDown120SecondsAndFromTheThird90) {
    const int level = GetParam();
    Start({.level = 1, .stored = {{"CurrentLevel", level}}});
    OnlineGame& g = *m_Game;
    EXPECT_EQ(g.Run("get key_show_firsttime")["value"], nullptr);
    EXPECT_EQ(Ask(), Shown::Nothing) << "a fresh install's first chance";
    EXPECT_EQ(g.Run("get key_show_firsttime")["value"], 1);

    EXPECT_EQ(Ask(), Shown::Advert);
    for (const double coolDown : {120.0, 120.0, 90.0}) {
        const double shownAt = m_ShownAt;
        g.WaitUntil(shownAt + coolDown - 1);
        EXPECT_EQ(Ask(), Shown::Nothing) << "a second before the " << coolDown << "-second cool-down ends";
        g.WaitUntil(shownAt + coolDown + 1);
        if (coolDown == 90.0 && level >= AdmobController::SPECIAL_OFFER_LEVEL) {
            EXPECT_EQ(Ask(), Shown::SpecialOffer) << "after three adverts, once a run";
        }
        EXPECT_EQ(Ask(), Shown::Advert) << "a second after the " << coolDown << "-second cool-down";
    }
    EXPECT_EQ(g.adverts().m_CountInterstitialShow, 4);
    const double shownAt = m_ShownAt;
    g.WaitUntil(shownAt + 91);
    EXPECT_EQ(Ask(), Shown::Advert) << "the offer is made once a run";
}

INSTANTIATE_TEST_SUITE_P(Levels, CoolDownTest, ::testing::Values(25, 30),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

TEST_F(AdvertPacingTest, SixAsksInOneCoolDownOpenTheSpecialOfferFromLevel30OnlyAndOnlyOnce) {
    struct Case {
        int level;
        std::vector<Shown> asks; // during the cool-down after the first advert
    };
    const std::vector<Case> cases = {
        {25,
         {Shown::Nothing, Shown::Nothing, Shown::Nothing, Shown::Nothing, Shown::Nothing, Shown::Nothing,
          Shown::Nothing}},
        {30,
         {Shown::Nothing, Shown::Nothing, Shown::Nothing, Shown::Nothing, Shown::Nothing, Shown::SpecialOffer,
          Shown::Nothing}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        m_Game.reset();
        Start({.level = 1, .stored = {{"CurrentLevel", c.level}, {AdmobController::KEY_SHOW_FIRST_TIME, 1}}});
        ASSERT_EQ(Ask(), Shown::Advert) << "the first advert's chance passed on an earlier run";
        for (const Shown expected : c.asks)
            EXPECT_EQ(Ask(), expected);
        EXPECT_EQ(m_Game->adverts().m_CountInterstitialShow, 1);
    }
}

TEST_F(AdvertPacingTest, ComingBack20SecondsAfterARewardedVideoShowsNoAdvertAndAfter30ItMay) {
    Start({.level = 1, .stored = {{AdmobController::KEY_SHOW_FIRST_TIME, 1}}});
    OnlineGame& g = *m_Game;
    ASSERT_TRUE(g.Until([] { return VideoAdsController::Instance()->IsRewardVideoReady(); }));
    g.WaitUntil(31);
    ASSERT_TRUE(g.adverts().isGoodToShow) << "a return to the game may show an advert from 30 seconds on";

    g.adverts().WatchVideoReward(VideoRewardType::Spin);
    const double watchedAt = g.world().Time().time;
    ASSERT_TRUE(g.Until([&] { return g.view().FullScreenShown(); }));
    g.WaitUntil(watchedAt + 20);
    g.Run("focus");
    EXPECT_EQ(g.adverts().m_CountInterstitialShow, 0) << "20 seconds after the video";
    g.WaitUntil(watchedAt + 30.5);
    EXPECT_TRUE(g.Run("tap AdvertClose")["ok"].get<bool>()) << "the video's 30 seconds have run";
    g.Run("focus");
    EXPECT_EQ(g.adverts().m_CountInterstitialShow, 1) << "30 seconds after the video";
    EXPECT_TRUE(g.Until([&] { return g.view().FullScreenShown(); }));
}

// What one rewarded video, asked for on the map, grants: a spin of the wheel for a video watched to its end only.
struct RewardCase {
    const char* name;
    std::vector<std::string> load, show; // the server's script for the rewarded video
    bool ready;                          // the video is ready when the spin asks for it
    bool covers;                         // its card covers the screen
    int spins;
};

class RewardTest : public AdvertPacingTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardTest, ARewardedVideoGrantsTheSpinOnlyWhenWatchedToItsEnd) {
    const RewardCase& c = GetParam();
    m_Server.ScriptAdverts("rewardedVideo", c.load, c.show);
    Start({.stored = {{"key_first_time", 1}}});
    OnlineGame& g = *m_Game;
    ASSERT_TRUE(g.Run("settle")["ok"].get<bool>());
    ASSERT_TRUE(g.Run("tap PlayButton")["ok"].get<bool>());
    ASSERT_TRUE(g.Run("settle")["ok"].get<bool>());
    UIProgMap* map = GameManager::Instance()->UIProgMapInstance();
    ASSERT_NE(map, nullptr);
    int spins = 0;
    map->m_SpinByVideo = [&spins] { ++spins; };

    EXPECT_EQ(VideoAdsController::Instance()->IsRewardVideoReady(), c.ready);
    g.adverts().WatchVideoReward(VideoRewardType::Spin);
    ASSERT_TRUE(g.Answered());
    EXPECT_EQ(g.view().FullScreenShown(), c.covers);
    if (c.covers) {
        EXPECT_EQ(spins, 0) << "nothing is granted while the video plays";
        g.Run("wait 30.5"); // the video's seconds
        ASSERT_TRUE(g.Run("tap AdvertClose")["ok"].get<bool>());
    }
    EXPECT_EQ(spins, c.spins);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, RewardTest,
    // Two failed loads: the second, 10 seconds after the first, keeps the video from being ready on the map.
    ::testing::Values(RewardCase{"NotReady", {"failed", "failed"}, {}, false, false, 0},
                      RewardCase{"Finished", {}, {}, true, true, 1},
                      RewardCase{"Skipped", {}, {"skipped"}, true, true, 0},
                      RewardCase{"Failed", {}, {"failed"}, true, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The wheel's video spin, played through its buttons: a finished video turns the wheel at no charge; a skipped,
// failed or refused one gives both buttons back, and one that failed or never showed leaves the video spin to be had
// again.
struct VideoSpinCase {
    const char* name;
    std::vector<std::string> show; // the server's script for the rewarded video's showing
    bool spins;
    int watchedKey; // "key_watch_spin" afterwards
};

class VideoSpinTest : public AdvertPacingTest, public ::testing::WithParamInterface<VideoSpinCase> {};

TEST_P(VideoSpinTest, TheVideoSpinTurnsTheWheelOnlyForAFinishedVideoAndNeverLeavesItsButtonsDead) {
    const VideoSpinCase& c = GetParam();
    m_Server.ScriptAdverts("rewardedVideo", {}, c.show);
    Start({.stored = {{"key_first_time", 1}, {"FreeSpin", 0}}});
    OnlineGame& g = *m_Game;
    ASSERT_TRUE(g.Run("settle")["ok"].get<bool>());
    ASSERT_TRUE(g.Run("tap PlayButton")["ok"].get<bool>());
    ASSERT_TRUE(g.Run("settle")["ok"].get<bool>());
    ASSERT_TRUE(g.Until([] { return AdvertRequests::IsRewardVideoReady(); }));
    ASSERT_TRUE(g.Run("tap MapButtonSpin")["ok"].get<bool>());
    ASSERT_TRUE(g.Until([&] { return g.PopupOpen("PanelSpin"); }));
    auto& wheel = *g.world().Find("PanelSpin")->GetComponent<UISpin>();
    ASSERT_EQ(wheel.SpinState(), UISpin::STATE_VIDEO);
    const int coins = GameManager::Instance()->GetCoin();

    ASSERT_TRUE(g.Run("tap SpinButton")["ok"].get<bool>());
    ASSERT_TRUE(g.Answered());
    if (g.view().FullScreenShown()) {
        EXPECT_TRUE(wheel.WaitingForVideo()) << "the wheel waits while the video's card shows";
        EXPECT_EQ(g.Run("get key_watch_spin")["value"], 1);
        g.Run("wait 30.5");
        ASSERT_TRUE(g.Run("tap AdvertClose")["ok"].get<bool>());
    }
    ASSERT_TRUE(g.Until([&] { return !wheel.WaitingForVideo(); })) << "the video's outcome came back";
    if (c.spins) {
        EXPECT_TRUE(wheel.Spinning());
        ASSERT_TRUE(g.Run("settle")["ok"].get<bool>()); // in game time: the server has nothing more to say
        EXPECT_FALSE(wheel.Spinning());
        const UISpin::Prize& prize = UISpin::PRIZES[std::size_t(UISpin::SlotAt(wheel.Delta()))];
        EXPECT_EQ(GameManager::Instance()->GetCoin(), coins + prize.coins) << "the video's spin costs nothing";
    } else {
        EXPECT_FALSE(wheel.Spinning());
        EXPECT_EQ(GameManager::Instance()->GetCoin(), coins);
    }
    const json controls = g.Run("state")["controls"];
    EXPECT_NE(std::find(controls.begin(), controls.end(), "SpinButton"), controls.end()) << controls.dump();
    EXPECT_NE(std::find(controls.begin(), controls.end(), "SpinClose"), controls.end()) << controls.dump();
    EXPECT_EQ(g.Run("get key_watch_spin")["value"], c.watchedKey);
    EXPECT_TRUE(g.Run("tap SpinClose")["ok"].get<bool>());
}

INSTANTIATE_TEST_SUITE_P(Outcomes, VideoSpinTest,
                         ::testing::Values(VideoSpinCase{"Finished", {}, true, 1},
                                           VideoSpinCase{"Skipped", {"skipped"}, false, 1},
                                           VideoSpinCase{"Failed", {"failed"}, false, 0},
                                           VideoSpinCase{"NotShown", {"not ready"}, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OfflineAdvertTest, WithNoServerNothingShowsAndTheLogSaysSoOnce) {
    const ScratchFolder data;
    LogCapture log;
    OnlineGame g(data.path(), {.level = 1});
    g.Run("wait 31");
    for (int i = 0; i < 3; ++i)
        AdvertRequests::ShowInterstitial(false);
    AdvertRequests::ShowAdBanner();
    g.Run("focus");
    g.adverts().WatchVideoReward(VideoRewardType::Spin);
    g.Run("wait 30");
    EXPECT_EQ(g.Run("get key_show_firsttime")["value"], 1) << "the pacing keeps its counts";
    EXPECT_EQ(g.adverts().m_CountInterstitialShow, 0);
    EXPECT_FALSE(g.view().FullScreenShown());
    EXPECT_FALSE(g.view().BannerShown());
    const std::string all = log.All();
    int advertLines = 0;
    std::istringstream lines(all);
    for (std::string line; std::getline(lines, line);)
        if (line.find("advert") != std::string::npos) ++advertLines;
    EXPECT_EQ(advertLines, 1) << all;
    EXPECT_EQ(all.find("failed to load"), std::string::npos);
}

} // namespace
} // namespace wc::testing
