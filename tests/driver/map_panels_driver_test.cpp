// The map's daily gift, daily challenge and the coin shop's pointers to them, played through the driver with the
// wall clock set by `now`.
#include "core/game_manager.h"
#include "core/refrigerator.h"
#include "engine/clock.h"
#include "screens/map_controller.h"
#include "screens/ui_challenge.h"
#include "screens/ui_daily_gift.h"
#include "screens/ui_panel_result.h"
#include "screens/ui_popup.h"
#include "services/varnok_controller.h"
#include "tests/driver/map_fixture.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

class MapPanelsTest : public wc::test::MapFixture {
protected:
    MapPanelsTest() : MapFixture("wobblecrest-panels", 11, "map_panels_driver_test") {}
    // The game from its boot screen, the wall clock at `now`, the challenge switched on or off.
    void StartGame(const char* now, bool challenge = false) {
        BootGame(now, challenge ? std::optional<json>(json{{"ENABLE_CHALLENGE", true}}) : std::nullopt);
        Run("settle");
    }
    // A tap, and the map coming to rest after it.
    bool Tap(const std::string& name) {
        const bool ok = Run("tap " + name)["ok"].get<bool>();
        return Run("settle")["ok"].get<bool>() && ok;
    }
    json Get(const std::string& key) { return Run("get " + key)["value"]; }
    json Texts() { return Run("state")["texts"]; }
    json Popups() { return Run("state")["popups"]; }
    bool Shown(const std::string& name) {
        const wc::engine::GameObject* o = Object(name);
        return o && o->ActiveInHierarchy();
    }
    // Whether the map's gift button shows its badge.
    bool GiftBadgeShown() { return Shown("ButtonDailyGiftBadge"); }
};

TEST_F(MapPanelsTest, AGiftClaimedTodayWaitsForTheNextCalendarDayAndAMonthLaterTheSameDayOffersOne) {
    StartGame("2027-01-05T09:00:00Z");
    EnterMap();
    EXPECT_TRUE(GiftBadgeShown()) << "a first visit has day 1 waiting";
    ASSERT_TRUE(Tap("ButtonDailyGift"));
    EXPECT_EQ(Popups(), json::array({"PanelDailyGift"}));
    json texts = Texts();
    for (const char* shown : {"Day 1", "Day 7", "x1", "x20", "x30", "x50", "x2", "Claim"})
        EXPECT_TRUE(Has(texts, shown)) << shown << " in " << texts.dump();
    ASSERT_TRUE(Tap("ButtonClaim"));
    EXPECT_EQ(Get("Booster1"), 1) << "day 1 pays one booster of id 1";
    EXPECT_EQ(Get(wc::UIDailyGift::KEY_DAY_GIFT), 1);
    EXPECT_EQ(Get(wc::UIDailyGift::KEY_LAST_DAY_GIFT), 5);
    EXPECT_EQ(Get(wc::UIDailyGift::KEY_LAST_DATE_GIFT), "2027-01-05");
    EXPECT_TRUE(Has(Texts(), "Claimed"));
    EXPECT_FALSE(Has(Run("state")["controls"], "ButtonClaim")) << "a second press pays nothing";
    EXPECT_FALSE(Run("tap ButtonClaim")["ok"].get<bool>());
    EXPECT_EQ(Get("Booster1"), 1);
    Run("settle");
    EXPECT_FALSE(GiftBadgeShown());

    // Later the same day, and just before midnight: nothing new.
    for (const char* now : {"2027-01-05T15:00:00Z", "2027-01-05T23:59:30Z"}) {
        Run(std::string("now ") + now);
        EnterMap();
        EXPECT_FALSE(GiftBadgeShown()) << now;
        ASSERT_TRUE(Tap("ButtonDailyGift"));
        EXPECT_TRUE(Has(Texts(), "Claimed")) << now;
        EXPECT_FALSE(Has(Run("state")["controls"], "ButtonClaim")) << now;
        ASSERT_TRUE(Tap("DailyGiftClose"));
        EXPECT_EQ(Popups(), json::array());
    }

    // The next calendar day offers day 2: coins.
    Run("now 2027-01-06T00:00:10Z");
    EnterMap();
    EXPECT_TRUE(GiftBadgeShown());
    const int coins = Run("state")["coins"].get<int>();
    ASSERT_TRUE(Tap("ButtonDailyGift"));
    ASSERT_TRUE(Tap("ButtonClaim"));
    EXPECT_EQ(Run("state")["coins"].get<int>(), coins + 20);
    EXPECT_EQ(Get(wc::UIDailyGift::KEY_DAY_GIFT), 2);
    EXPECT_EQ(Get(wc::UIDailyGift::KEY_LAST_DATE_GIFT), "2027-01-06");

    // A month later, on the same day of the month, the next gift waits all the same.
    Run("now 2027-02-06T10:00:00Z");
    EnterMap();
    EXPECT_TRUE(GiftBadgeShown()) << "a claim on 6 January does not refuse 6 February";
    ASSERT_TRUE(Tap("ButtonDailyGift"));
    ASSERT_TRUE(Tap("ButtonClaim"));
    EXPECT_EQ(Get("Booster2"), 1) << "day 3 pays one booster of id 2";
}

// The device's own calendar day counts: five hours behind UTC, the day turns at five in the morning UTC.
TEST_F(MapPanelsTest, TheGiftsDayTurnsOverAtTheDevicesOwnMidnight) {
    const char* before = std::getenv("TZ");
    const std::string kept = before ? before : "";
    setenv("TZ", "EST5", 1);
    tzset();
    StartGame("2027-01-05T03:00:00Z"); // 22:00 on 4 January there
    EnterMap();
    ASSERT_TRUE(Tap("ButtonDailyGift"));
    ASSERT_TRUE(Tap("ButtonClaim"));
    EXPECT_EQ(Get(wc::UIDailyGift::KEY_LAST_DATE_GIFT), "2027-01-04");
    EXPECT_EQ(Get(wc::UIDailyGift::KEY_LAST_DAY_GIFT), 4);
    Run("now 2027-01-05T04:59:00Z");
    EnterMap();
    EXPECT_FALSE(GiftBadgeShown()) << "still 4 January on the device";
    Run("now 2027-01-05T05:00:30Z");
    EnterMap();
    EXPECT_TRUE(GiftBadgeShown()) << "5 January on the device";
    before ? setenv("TZ", kept.c_str(), 1) : unsetenv("TZ");
    tzset();
}

// What the map's first visit of a day offers, from what an earlier claim left in the store.
TEST_F(MapPanelsTest, TheOfferFollowsTheStoredClaimWithNoResetForMissedDays) {
    struct Case {
        const char* what;
        json lastDay, lastDate, dayGift; // null: not stored
        const char* now;
        bool waiting;
        int day; // the cycle day offered, or already claimed today
    };
    const Case cases[] = {
        {"claimed on the 5th, back on the 9th", 5, "2027-01-05", 3, "2027-01-09T08:00:00Z", true, 4},
        {"day 7 claimed yesterday", 8, "2027-01-08", 7, "2027-01-09T08:00:00Z", true, 1},
        {"claimed today", 9, "2027-01-09", 7, "2027-01-09T08:00:00Z", false, 7},
        {"claimed a year ago to the day", 9, "2026-01-09", 4, "2027-01-09T08:00:00Z", true, 5},
        // A claim stored before the full date was kept: its day of the month alone decides.
        {"an older claim on the 9th, back on a 9th", 9, nullptr, 2, "2027-01-09T08:00:00Z", false, 2},
        {"an older claim on the 9th, back on the 10th", 9, nullptr, 2, "2027-01-10T08:00:00Z", true, 3},
        {"a cycle day out of range starts again", 3, "2027-01-03", 12, "2027-01-09T08:00:00Z", true, 1},
    };
    StartGame("2027-01-09T08:00:00Z");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto put = [&](const char* key, const json& value) {
            if (value.is_null())
                m_Game->Settings().DeleteKey(key);
            else
                Run(std::string("set ") + key + " " + (value.is_string() ? value.get<std::string>() : value.dump()));
        };
        put(wc::UIDailyGift::KEY_LAST_DAY_GIFT, c.lastDay);
        put(wc::UIDailyGift::KEY_LAST_DATE_GIFT, c.lastDate);
        put(wc::UIDailyGift::KEY_DAY_GIFT, c.dayGift);
        Run(std::string("now ") + c.now);
        EnterMap();
        EXPECT_EQ(GiftBadgeShown(), c.waiting);
        ASSERT_TRUE(Tap("ButtonDailyGift"));
        const auto* gift = Object("PanelDailyGift")->GetComponent<wc::UIDailyGift>();
        EXPECT_EQ(gift->m_NeedClaim, c.waiting);
        EXPECT_EQ(gift->m_CurrentDate, c.day);
        const auto* highlight = Object("GiftDay" + std::to_string(c.day))->FindChild("Highlight");
        EXPECT_TRUE(highlight->ActiveInHierarchy()) << "the day shown is highlighted";
        Tap("DailyGiftClose");
    }
}

TEST_F(MapPanelsTest, TheChallengePanelShowsTodaysRewardAndPlaysTheChallengeLevel) {
    StartGame("2027-01-09T08:00:00Z", true);
    wc::VarnokController* cloud = wc::VarnokController::Instance();
    ASSERT_NE(cloud, nullptr);
    EnterMap();
    EXPECT_FALSE(Has(Run("state")["controls"], "ButtonChallenge")) << "nothing downloaded: no challenge";

    // As the cloud delivers it.
    cloud->m_ChallengeReward = "COIN-50";
    cloud->m_ChallengeLevelString = R"({"width":9,"height":9})";
    cloud->m_ChallengeLoaded = true;
    Run("settle");
    ASSERT_TRUE(Has(Run("state")["controls"], "ButtonChallenge"));
    EXPECT_TRUE(Shown("ButtonChallengeBadge")) << "not yet won today";
    ASSERT_TRUE(Tap("ButtonChallenge"));
    EXPECT_EQ(Popups(), json::array({"PanelChallenge"}));
    EXPECT_TRUE(Has(Texts(), "x50")) << Texts().dump();
    ASSERT_TRUE(Tap("ChallengeClose"));

    // Each reward text as the cell shows it: the picture's index and the text.
    struct Case {
        const char* reward;
        bool won;
        const char* picture;
        const char* text; // "" for none
    };
    const Case cases[] = {
        {"BOOST3-2", true, "booster_column", "Earned"}, {"BOOST2-3", false, "booster_row", "x3"},
        {"GEM-5", false, "gift_coins", "x5"},           {"COIN", false, "gift_coins", ""},
        {"BOOST1-abc", false, "gift_coins", ""},        {"BOOST4--2", false, "gift_coins", ""},
        {"COIN-99999999999", false, "gift_coins", ""},  {"", false, "gift_coins", ""},
        {"BOOST4-", true, "gift_coins", "Earned"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reward);
        cloud->m_ChallengeReward = c.reward;
        Run(std::string("set ") + wc::UIPanelResult::CHALLENGE_DONE_KEY + (c.won ? " 1" : " 0"));
        ASSERT_TRUE(Tap("ButtonChallenge"));
        const auto* icon = Object("RewardIcon")->GetComponent<wc::engine::SpriteRenderer>();
        EXPECT_EQ(icon->m_Picture, std::string("pictures/") + c.picture + ".png");
        const auto* text = Object("RewardAmount")->FindChild("TextContent");
        EXPECT_EQ(text->GetComponent<wc::engine::TextRenderer>()->m_Text, c.text);
        EXPECT_EQ(Shown("ButtonChallengeBadge"), !c.won);
        ASSERT_TRUE(Tap("ChallengeClose"));
    }

    // Play starts level 0, the daily challenge, from the main map; a second tap starts nothing more. The board
    // stands as the challenge's level text says.
    const auto read = [](const char* name) {
        std::ifstream in(fs::path(WOBBLE_LEVELS_DIR) / name);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    cloud->m_ChallengeLevelString = read("12.json");
    cloud->m_ChallengeRule = read("12_rule.txt");
    ASSERT_FALSE(cloud->m_ChallengeLevelString.empty());
    cloud->m_ChallengeReward = "COIN-50";
    ASSERT_TRUE(Tap("ButtonChallenge"));
    ASSERT_TRUE(Run("tap ButtonPlayChallenge")["ok"].get<bool>());
    Run("tap ButtonPlayChallenge");
    EXPECT_TRUE(wc::GameManager::Instance()->UIProgMapInstance()->IsLockBackButton());
    Run("settle");
    const json state = Run("state");
    EXPECT_EQ(state["scene"], "PlayScene");
    EXPECT_EQ(state["board"]["m_ID"], 12) << "the challenge's own level";
    EXPECT_EQ(wc::Refrigerator::Instance().LevelToPlay(), 0);
    EXPECT_FALSE(wc::Refrigerator::Instance().IsEvent());
    EXPECT_EQ(wc::Refrigerator::Instance().PreviousScene(), "ProgMap");
}

TEST_F(MapPanelsTest, AChallengeWithoutALevelOpensNoPanelAndTheSwitchOffKeepsTheButtonHidden) {
    StartGame("2027-01-09T08:00:00Z", true);
    wc::VarnokController* cloud = wc::VarnokController::Instance();
    cloud->m_ChallengeReward = "COIN-50";
    cloud->m_ChallengeLoaded = true; // the level itself did not come
    EnterMap();
    ASSERT_TRUE(Tap("ButtonChallenge"));
    EXPECT_EQ(Popups(), json::array());

    StopGame();
    StartGame("2027-01-09T08:00:00Z", false);
    cloud = wc::VarnokController::Instance();
    cloud->m_ChallengeLevelString = "{}";
    cloud->m_ChallengeLoaded = true;
    EnterMap();
    EXPECT_FALSE(Has(Run("state")["controls"], "ButtonChallenge")) << "the challenge is switched off";
}

TEST_F(MapPanelsTest, TheCoinShopsPointersCloseItAndLeadToTheDailyGiftAndTheSpinWheel) {
    StartGame("2027-01-09T08:00:00Z");
    wc::UIProgMap& map = EnterMap();
    (void)map;
    auto* shop = Object("UIShop")->GetComponent<wc::UIPopup>();
    shop->Show(); // as the spin wheel opens it when the coins are short
    Run("settle");
    json controls = Run("state")["controls"];
    EXPECT_TRUE(Has(controls, "ShopSpin"));
    EXPECT_TRUE(Has(controls, "ShopDailyGift"));
    EXPECT_FALSE(Has(controls, "ShopOk"));
    ASSERT_TRUE(Tap("ShopDailyGift"));
    EXPECT_EQ(Popups(), json::array({"PanelDailyGift"}));
    Tap("DailyGiftClose");

    shop->Show();
    Run("settle");
    ASSERT_TRUE(Tap("ShopSpin"));
    EXPECT_EQ(Popups(), json::array({"PanelSpin"}));
}

} // namespace
