// What the player sees of the adverts, through the real game headless against the real server: the banner along the
// bottom that the loading overlay shows, that comes 10 seconds after a failed load and that the level popup takes
// away while it is open; and the interstitial, asked for again 10 seconds after a failed load, that the results panel
// asks for half a second after it opens.
#include "scenes/advert_view.h"
#include "scenes/hud_bars.h"
#include "screens/advert_requests.h"
#include "tests/services/online_game.h"
#include "tests/services/server_program.h"
#include "tests/support/log_capture.h"

#include <fstream>
#include <gtest/gtest.h>

namespace wc::testing {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Whether a visible text on the screen is one of those.
bool ShowsOneOf(OnlineGame& g, const std::vector<std::string>& texts) {
    const json shown = g.Run("state")["texts"];
    return std::any_of(texts.begin(), texts.end(),
                       [&](const std::string& t) { return std::find(shown.begin(), shown.end(), t) != shown.end(); });
}

// The titles of the server's adverts.
const std::vector<std::string> kTitles = {"Crumbhollow Bakery", "The Frosted Whisk", "Sugarloaf Tea Rooms",
                                          "Meringue & Mallow"};

TEST(AdvertViewTest, AnInterstitialIsAskedForAgainTenSecondsAfterAFailedLoad) {
    const ServerProgram server;
    ASSERT_FALSE(server.Address().empty());
    server.ScriptAdverts("interstitial", {"failed"}, {});
    const ScratchFolder data;
    LogCapture log;
    OnlineGame g(data.path(), {.config = server.GameConfig(), .level = 1});
    ASSERT_TRUE(g.Until([&] { return log.All().find("interstitial failed to load") != std::string::npos; }));
    const double failedAt = g.world().Time().time;
    ASSERT_TRUE(g.Answered());
    g.WaitUntil(failedAt + 9.5);
    ASSERT_TRUE(g.Answered());
    EXPECT_FALSE(g.adverts().IsInterstitialLoaded());
    g.WaitUntil(failedAt + 10.2);
    EXPECT_TRUE(g.Until([&] { return g.adverts().IsInterstitialLoaded(); })) << "loaded again 10 seconds after";
}

TEST(AdvertViewTest, TheBannerComesTenSecondsAfterAFailedLoadAndGoesWhileTheLevelPopupIsOpen) {
    const ServerProgram server;
    ASSERT_FALSE(server.Address().empty());
    server.ScriptAdverts("banner", {"failed"}, {});
    const ScratchFolder data;
    LogCapture log;
    OnlineGame g(data.path(), {.config = server.GameConfig()});
    // The reload's ten seconds count from the frame that heard of the failure.
    ASSERT_TRUE(g.Until([&] { return log.All().find("banner failed to load") != std::string::npos; }));
    const double failedAt = g.world().Time().time;
    ASSERT_TRUE(g.Answered());

    // A first-time player's Play goes into level 1 through the loading overlay, which asks for the banner.
    ASSERT_TRUE(g.Run("settle")["ok"].get<bool>());
    ASSERT_TRUE(g.Run("tap PlayButton")["ok"].get<bool>());
    EXPECT_FALSE(g.view().BannerShown()) << "nothing has loaded yet";
    g.WaitUntil(failedAt + 9.5);
    EXPECT_FALSE(g.view().BannerShown());
    g.WaitUntil(failedAt + 10.2);
    ASSERT_TRUE(g.Until([&] { return g.view().BannerShown(); })) << "loaded again 10 seconds after the failure";
    ASSERT_TRUE(g.Run("settle")["ok"].get<bool>());
    EXPECT_EQ(g.Run("state")["scene"], "PlayScene");
    EXPECT_TRUE(ShowsOneOf(g, kTitles));
    // The booster bar stands clear of the banner while it shows, and settles back once it has gone.
    const engine::GameObject* bar = g.world().Find("BoosterBar");
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(g.Run("wait 1")["ok"].get<bool>());
    EXPECT_NEAR(bar->LocalPosition().y, hud::BOOSTER_BAR_Y + BANNER_HEIGHT, 1e-3);

    ASSERT_TRUE(g.Run("tap MovesBox")["ok"].get<bool>());
    EXPECT_FALSE(g.view().BannerShown()) << "the level popup covers the banner";
    ASSERT_TRUE(g.Run("wait 1")["ok"].get<bool>());
    EXPECT_NEAR(bar->LocalPosition().y, hud::BOOSTER_BAR_Y, 1e-3);
    ASSERT_TRUE(g.Run("back")["ok"].get<bool>());
    EXPECT_TRUE(g.view().BannerShown()) << "back as the popup hides";
    EXPECT_TRUE(ShowsOneOf(g, kTitles)) << "the creative is kept for the next showing";
}

TEST(AdvertViewTest, TheResultsPanelAsksForTheInterstitialHalfASecondAfterItOpens) {
    const ServerProgram server;
    ASSERT_FALSE(server.Address().empty());
    const ScratchFolder folder;
    // Level 1 from a file too narrow for any board: the board that stands in for it is won at once.
    fs::create_directories(folder.path() / "levels");
    std::ifstream in(fs::path(WOBBLE_LEVELS_DIR) / "1.json");
    json level = json::parse(in);
    level["m_Width"] = 0;
    std::ofstream(folder.path() / "levels" / "1.json") << level.dump();
    fs::copy_file(fs::path(WOBBLE_LEVELS_DIR) / "1_rule.txt", folder.path() / "levels" / "1_rule.txt");

    OnlineGame g(folder.path() / "data", {.config = server.GameConfig(),
                                          .level = 1,
                                          .levels = folder.path() / "levels",
                                          .stored = {{AdmobController::KEY_SHOW_FIRST_TIME, 1}}});
    ASSERT_TRUE(g.Until([&] { return g.adverts().IsInterstitialLoaded(); }));
    ASSERT_TRUE(g.Until([&] { return g.PopupOpen("PanelResult"); }));
    const double openedAt = g.world().Time().time;
    g.WaitUntil(openedAt + 0.4);
    EXPECT_EQ(g.adverts().m_CountInterstitialShow, 0) << "not before half a second";
    g.WaitUntil(openedAt + 0.6);
    EXPECT_EQ(g.adverts().m_CountInterstitialShow, 1);
    ASSERT_TRUE(g.Until([&] { return g.view().FullScreenShown(); }));
    EXPECT_TRUE(ShowsOneOf(g, kTitles));
    EXPECT_FALSE(g.Run("tap ButtonNext")["ok"].get<bool>()) << "the advert covers the results panel";
}

} // namespace
} // namespace wc::testing
