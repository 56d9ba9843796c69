// The map's spin wheel through the driver, headless with a seed and the driver's clock: the free spin, the coin
// spin and the coin shop, the prize the wheel stops on, the free spin's return a day later with its notice, and the
// odds and slots of the wheel.
#include "core/game_manager.h"
#include "core/global_config.h"
#include "core/local_notifications.h"
#include "engine/clock.h"
#include "screens/ui_spin.h"
#include "tests/driver/map_fixture.h"
#include "tests/support/log_capture.h"

#include <algorithm>
#include <filesystem>
#include <fmt/format.h>
#include <gtest/gtest.h>

namespace {

using nlohmann::json;
namespace fs = std::filesystem;
using wc::UISpin;

constexpr const char* START = "2026-06-01T12:00:00Z";
constexpr const char* NOTICE_LINE = "notice: Wobblecrest: Free Spin are available!";

class SpinDriverTest : public wc::test::MapFixture {
protected:
    SpinDriverTest() : MapFixture("wobblecrest-spin", 7, "spin_driver_test") {}
    void SetUp() override { BootGame(START); }
    json Run(std::string_view line) override {
        const json reply = MapFixture::Run(line);
        EXPECT_TRUE(reply.value("ok", false)) << line << ": " << reply.dump();
        return reply;
    }
    // The main map as a returning player finds it, with the spin panel open.
    UISpin& OpenWheel() {
        Run("settle");
        EnterMap();
        Run("tap MapButtonSpin");
        Run("settle");
        EXPECT_EQ(Run("state")["popups"], json::array({"PanelSpin"}));
        return *m_Game->World().Find("PanelSpin")->GetComponent<UISpin>();
    }
    // The day's free spin was used at the start time (the next run reads it so).
    void UseFreeSpin() {
        Run("set FreeSpin 0");
        Run(fmt::format("set LastTimeAddFreeSpin {}", START));
    }
    // What the player owns: coins and the four boosters.
    std::array<int, 5> Wallet() {
        wc::GameManager* gm = wc::GameManager::Instance();
        return {gm->GetCoin(), gm->GetBoostLeft(1), gm->GetBoostLeft(2), gm->GetBoostLeft(3), gm->GetBoostLeft(4)};
    }
    // The wallet after slot `slot`'s prize was paid into `before`.
    static std::array<int, 5> Paid(std::array<int, 5> before, int slot) {
        const UISpin::Prize& prize = UISpin::PRIZES[std::size_t(slot)];
        before[0] += prize.coins;
        if (prize.booster > 0) ++before[std::size_t(prize.booster)];
        return before;
    }
    // Taps the spin button and plays the spin to its end, checking the wheel meanwhile: what it paid is the prize of
    // the slot under the pointer where it stopped, on top of what the spin cost.
    void SpinAndCheckPrize(UISpin& wheel, int cost) {
        std::array<int, 5> before = Wallet();
        Run("tap SpinButton");
        EXPECT_TRUE(wheel.Spinning());
        before[0] -= cost;
        EXPECT_EQ(Wallet(), before) << "nothing is paid before the wheel stops";
        Run("wait 0.5");
        json state = Run("state");
        EXPECT_FALSE(Has(state["controls"], "SpinButton")) << "both buttons are off while it turns";
        EXPECT_FALSE(Has(state["controls"], "SpinClose"));
        Run("back");
        EXPECT_EQ(Run("state")["popups"], json::array({"PanelSpin"})) << "the Back key leaves a turning wheel open";
        Run("settle");
        EXPECT_FALSE(wheel.Spinning());
        const int slot = UISpin::SlotAt(wheel.Delta());
        EXPECT_EQ(wheel.CurrentSlot(), slot);
        EXPECT_EQ(Wallet(), Paid(before, slot)) << "stopped at " << wheel.Delta() << " on slot " << slot;
        state = Run("state");
        EXPECT_TRUE(Has(state["controls"], "SpinButton"));
        EXPECT_TRUE(Has(state["controls"], "SpinClose"));
        ++m_Stops[std::size_t(slot)];
        if (slot == wheel.LastTarget()) ++m_OnTarget;
    }

    std::array<int, UISpin::SLOTS> m_Stops{};
    int m_OnTarget = 0;
};

TEST(SpinTableTest, TheDrawAndTheWheelsTurnMapToTheSlotsAndTheirPrizes) {
    const std::array<float, UISpin::SLOTS> odds{16.5f, 16.5f, 16.5f, 16.5f, 16.5f, 17.5f};
    const std::vector<std::pair<int, int>> draws = {{0, 0},  {16, 0}, {17, 1}, {33, 1}, {34, 2}, {49, 2},
                                                    {50, 3}, {66, 3}, {67, 4}, {82, 4}, {83, 5}, {99, 5}};
    for (const auto& [r, slot] : draws)
        EXPECT_EQ(UISpin::SlotForDraw(r, odds), slot) << "r = " << r;
    EXPECT_EQ(UISpin::SlotForDraw(101, odds), std::nullopt) << "past every slot: drawn again";
    EXPECT_EQ(UISpin::SlotForDraw(61, {10, 10, 10, 10, 10, 10}), std::nullopt);

    const std::vector<std::pair<float, int>> turns = {{0, 5},   {30, 5},  {59.9f, 5}, {60, 4},      {150, 3},
                                                      {210, 2}, {270, 1}, {330, 0},   {359.99f, 0}, {360, 5},
                                                      {390, 5}, {-30, 0}, {1170, 4}};
    for (const auto& [delta, slot] : turns)
        EXPECT_EQ(UISpin::SlotAt(delta), slot) << "delta = " << delta;
    EXPECT_EQ(UISpin::PRIZES[UISpin::SlotAt(30)].booster, 4) << "delta 30 pays a colour bomb";
    EXPECT_EQ(UISpin::PRIZES[UISpin::SlotAt(330)].booster, 1) << "delta 330 pays a hammer";
    EXPECT_EQ(UISpin::PRIZES[1].coins, 10);
    EXPECT_EQ(UISpin::PRIZES[4].coins, 15);
}

TEST_F(SpinDriverTest, TheDailyFreeSpinThenCoinSpinsPayTheSlotTheWheelStopsOn) {
    UISpin& wheel = OpenWheel();
    json state = Run("state");
    EXPECT_TRUE(Has(state["texts"], "Free Spin"));
    EXPECT_TRUE(Has(state["texts"], "Free Spin Avaiable!"));
    EXPECT_EQ(wheel.SpinState(), UISpin::STATE_FREE);
    ASSERT_EQ(Run("get Coin")["value"], nullptr);

    SpinAndCheckPrize(wheel, 0);
    EXPECT_EQ(Run("get FreeSpin")["value"], 0);
    state = Run("state");
    EXPECT_TRUE(Has(state["texts"], "Spin"));
    EXPECT_FALSE(Has(state["texts"], "Free Spin"));
    EXPECT_EQ(wheel.SpinState(), UISpin::STATE_COIN) << "offline no video is ever ready";
    // The countdown started with the spin, a day long, and has run for the spin's few seconds.
    const auto timer = std::find_if(state["texts"].begin(), state["texts"].end(), [](const json& t) {
        return t.get<std::string>().starts_with("Next free spin\r\nin 23:59:");
    });
    EXPECT_NE(timer, state["texts"].end()) << state["texts"].dump();
    EXPECT_EQ(wc::LocalNotifications::Instance()->Pending(), 1U) << "the next free spin's notice waits";

    // Coin spins until the wallet runs low: each costs 15 and pays what it stops on.
    for (int spin = 0; spin < 6 && wc::GameManager::Instance()->GetCoin() >= wc::GlobalConfig::SPIN; ++spin)
        SpinAndCheckPrize(wheel, wc::GlobalConfig::SPIN);
    EXPECT_GT(m_OnTarget, 0) << "the drawn slot steers the stop";
}

TEST_F(SpinDriverTest, FourteenCoinsOpenTheCoinShopAndTheWheelStaysStill) {
    UseFreeSpin();
    Run("set Coin 14");
    BootGame(START);
    UISpin& wheel = OpenWheel();
    const float delta = wheel.Delta();
    EXPECT_EQ(wheel.SpinState(), UISpin::STATE_COIN);
    Run("tap SpinButton");
    Run("settle");
    EXPECT_TRUE(Has(Run("state")["popups"], "UIShop"));
    EXPECT_FALSE(wheel.Spinning());
    EXPECT_EQ(wheel.Delta(), delta);
    EXPECT_EQ(wc::GameManager::Instance()->GetCoin(), 14) << "nothing is charged";
}

TEST_F(SpinDriverTest, TheFreeSpinComesBackOnlyAfterMoreThanADay) {
    UseFreeSpin();
    BootGame(START);
    UISpin& wheel = OpenWheel();
    EXPECT_EQ(wheel.SpinState(), UISpin::STATE_COIN);
    // The driver's clock moves on by a sixtieth of a second a frame: one frame after a day less a second, and one
    // frame after exactly a day.
    Run("now 2026-06-02T11:59:59Z");
    Run("wait 0.016");
    EXPECT_EQ(Run("get FreeSpin")["value"], 0) << "a day has not quite passed";
    EXPECT_TRUE(Has(Run("state")["texts"], "Next free spin\r\nin 00:00:01"));
    Run("set key_watch_spin 1");
    Run("now 2026-06-02T12:00:00Z");
    Run("wait 0.016");
    EXPECT_EQ(Run("get FreeSpin")["value"], 1) << "a day and a frame";
    EXPECT_EQ(Run("get key_watch_spin")["value"], 0) << "a new day's video spin comes with it";
    EXPECT_EQ(wheel.SpinState(), UISpin::STATE_FREE);
    EXPECT_TRUE(Has(Run("state")["texts"], "Free Spin Avaiable!"));
    EXPECT_TRUE(Has(Run("state")["texts"], "Free Spin"));
}

TEST_F(SpinDriverTest, AFreeSpinsNoticeShowsADayLaterInThisRunOrTheNextAndOnce) {
    wc::testing::LogCapture log;
    OpenWheel();
    Run("tap SpinButton");
    Run("settle");
    ASSERT_EQ(wc::LocalNotifications::Instance()->Pending(), 1U);
    const auto usedAt = wc::engine::ParseIsoTime(Run("get LastTimeAddFreeSpin")["value"].get<std::string>()).value();
    const auto now = [&](std::chrono::seconds after) { return "now " + wc::engine::FormatIsoTime(usedAt + after); };
    Run(now(std::chrono::seconds(86'400 - 2)));
    Run("wait 0.5");
    EXPECT_EQ(log.All().find(NOTICE_LINE), std::string::npos) << "not yet";
    Run(now(std::chrono::seconds(86'400 + 2)));
    Run("wait 0.1");
    EXPECT_NE(log.All().find(NOTICE_LINE), std::string::npos) << log.All();
    EXPECT_EQ(wc::LocalNotifications::Instance()->Pending(), 0U);

    // The second day's free spin: its notice falls due while the game is closed, and shows in the next run, once.
    Run("tap SpinButton");
    Run("settle");
    StopGame();
    const std::string later = wc::engine::FormatIsoTime(usedAt + std::chrono::hours(24 * 3));
    wc::testing::LogCapture next;
    BootGame(later.c_str());
    Run("settle");
    Run("wait 1");
    const std::string all = next.All();
    EXPECT_NE(all.find(NOTICE_LINE), std::string::npos) << all;
    EXPECT_EQ(all.find(NOTICE_LINE), all.rfind(NOTICE_LINE)) << "shown once";
    EXPECT_EQ(Run("get LocalNotices")["value"], "[]");
}

TEST_F(SpinDriverTest, AStoredNoticeListThatIsNoListIsDroppedWithOneWarning) {
    Run("set LocalNotices {not json");
    wc::testing::LogCapture log;
    BootGame(START);
    Run("settle");
    EXPECT_EQ(log.At(spdlog::level::warn).size(), 1U) << log.All();
    EXPECT_EQ(wc::LocalNotifications::Instance()->Pending(), 0U);
}

} // namespace
