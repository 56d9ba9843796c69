// The game manager: stored progress with its keys and defaults, best results never lowered, coins and boosters, the
// daily free spin, the level mode list and the registry.
#include "core/event_manager.h"
#include "core/game_manager.h"
#include "core_test_support.h"
#include "engine/clock.h"
#include "platform/content.h"
#include "platform/settings_store.h"

#include <climits>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <unistd.h>

namespace wc {
namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;

// Drives a GameManager through its public calls in a small world and checks both what the getters
// return and which keys the settings store ends up with. The fixture holds a store, a content
// folder and a manual clock. A test that needs earlier state seeds the store or the folder first
// and then calls Boot, which opens the content and loads a scene with the manager and an event
// bus. Refill times are tested by setting the clock and stepping frames, and a step moves the
// clock too. START is noon UTC on 1 June 2026, which the stored times in the tests are measured
// against.
const auto START = std::chrono::sys_days(std::chrono::year(2026) / 6 / 1) + std::chrono::hours(12);

// Store, folder and clock exist before Boot is called, so a test can fill them first and have the
// manager start from that state.
class GameManagerTest : public testing::RunTest {
protected:
    GameManagerTest() {
        fs::create_directories(m_Dir / "texts");
        auto clock = std::make_unique<engine::ManualClock>(START);
        // The bare pointer has to be taken before the move below, which leaves the local clock
        // pointer null.
        m_Clock = clock.get();
        world.SetClock(std::move(clock));
    }
    ~GameManagerTest() override {
        std::error_code ignored;
        // The error_code form reports a failed removal instead of throwing, which inside a
        // destructor would end the program.
        fs::remove_all(m_Dir, ignored);
    }
    // Boots a scene with the manager and a bus, with the content as it stands then.
    GameManager& Boot(std::optional<fs::path> levels = std::nullopt) {
        // Opened here and not in the constructor, so that files a test wrote beforehand are
        // already in place. Without levels there is no level source and GetMap finds nothing.
        m_Content = std::make_unique<platform::Content>(m_Dir, std::move(levels), "game_manager_test");
        Load("FirstScene", [this](engine::World& w, engine::Scene&) {
            w.CreateObject("GameManager").AddComponent<GameManager>(*m_Store, *m_Content);
            w.CreateObject("EventManager").AddComponent<EventManager>();
        });
        // The step also moves the clock, so a test body begins about 1/60 s after START. A refill
        // that was already due has been given by the time Boot returns.
        Steps(1);
        EXPECT_NE(GameManager::Instance(), nullptr);
        return *GameManager::Instance();
    }
    // Takes a path relative to the content folder. The parent folder must exist, because ofstream
    // makes none; only texts is there from the start.
    void Write(const std::string& path, const std::string& text) {
        std::ofstream(m_Dir / path, std::ios::binary) << text;
    }

    // The process id keeps test runs side by side out of each other's folder. Tests within one
    // process reuse the name in turn, after the destructor has removed the folder.
    fs::path m_Dir = fs::temp_directory_path() / ("wobblecrest-manager-" + std::to_string(getpid()));
    // A new store for each test, so no key carries over from one to the next.
    std::unique_ptr<platform::SettingsStore> m_Store = platform::SettingsStore::Open(":memory:");
    std::unique_ptr<platform::Content> m_Content;
    // Not owned: the world holds the clock, and this pointer is only good as long as the world
    // keeps it.
    engine::ManualClock* m_Clock = nullptr;
};

TEST_F(GameManagerTest, AFreshInstallReadsItsDefaults) {
    EXPECT_EQ(GameManager::Instance(), nullptr) << "nothing makes a manager on demand";
    GameManager& gm = Boot();
    EXPECT_EQ(gm.GetCurrentLevel(), 1);
    EXPECT_EQ(gm.GetCurrentLevelEvent(), 1);
    EXPECT_EQ(gm.GetLevelResult(12), 0);
    EXPECT_EQ(gm.GetLevelScore(12), 0);
    EXPECT_EQ(gm.GetCoin(), 50);
    EXPECT_EQ(gm.GetSoundState(), 1);
    EXPECT_EQ(gm.GetMusicState(), 1);
    for (int id = 1; id <= 4; ++id)
        EXPECT_EQ(gm.GetBoostLeft(id), 0);
    // A fresh install has its one spin in hand, so no wait is running and the time text further
    // down is empty.
    EXPECT_EQ(gm.GetFreeSpin(), 1);
    EXPECT_TRUE(gm.GetAdsSpin());
    EXPECT_EQ(gm.GetTimeToNextFreeSpin(), "");
    EXPECT_EQ(gm.strsGameMode(), std::vector<std::string>(200)) << "no mode list: every button keeps its look";
    EXPECT_FALSE(gm.GetMap("1")) << "no level archive: every level is missing";
}

// Each pair writes the better value first and the worse one second, then reads the store directly,
// so a wrong key would show as well: 2 stars followed by 1 leaves LevelStar12 at 2.
TEST_F(GameManagerTest, BestResultsAreNeverLoweredUnderTheirKeys) {
    GameManager& gm = Boot();
    gm.SetLevelResult(12, 2);
    gm.SetLevelResult(12, 1);
    EXPECT_EQ(m_Store->GetInt("LevelStar12"), 2);
    gm.SetLevelScore(12, 5000);
    gm.SetLevelScore(12, 4000);
    EXPECT_EQ(m_Store->GetInt("LevelScore12"), 5000);
    gm.SetLevelResultEvent(3, 3);
    gm.SetLevelResultEvent(3, 2);
    gm.SetLevelScoreEvent(3, 100);
    gm.SetLevelScoreEvent(3, 99);
    EXPECT_EQ(m_Store->GetInt("LevelStarEvent3"), 3);
    EXPECT_EQ(m_Store->GetInt("LevelScoreEvent3"), 100);

    // An equal score is not written again; equal stars are.
    m_Store->DeleteKey("LevelScore12");
    m_Store->SetInt("LevelScore12", 5000);
    gm.SetLevelScore(12, 5000);
    gm.SetLevelResult(12, 2);
    EXPECT_EQ(gm.GetLevelScore(12), 5000);
    EXPECT_EQ(gm.GetLevelResult(12), 2);

    // Each play adds one to the key made of Try and the level number, and 0 is counted like other
    // numbers.
    gm.OnLevelPlay(4);
    gm.OnLevelPlay(4);
    gm.OnLevelPlay(0); // the daily challenge
    EXPECT_EQ(m_Store->GetInt("Try4"), 2);
    EXPECT_EQ(m_Store->GetInt("Try0"), 1);
    gm.SetCurrentLevel(9);
    gm.SetCurrentLevelEvent(2);
    gm.SetSoundState(0);
    gm.SetMusicState(0);
    EXPECT_EQ(m_Store->GetInt("CurrentLevel"), 9);
    EXPECT_EQ(m_Store->GetInt("CurrentLevelEvent"), 2);
    // The fallback of 1 differs from the expected 0, so a key that was never written would fail
    // here instead of passing by its default.
    EXPECT_EQ(m_Store->GetInt("Sound", 1), 0);
    EXPECT_EQ(m_Store->GetInt("Music", 1), 0);
}

TEST_F(GameManagerTest, CoinsAndBoostersNeverGoBelowZeroAndCoinChangesAreAnnounced) {
    GameManager& gm = Boot();
    int announced = 0;
    EventManager::StartListening("CoinChanged", [&announced] { ++announced; }, Named("GameManager"));

    gm.UseBooster(2);
    EXPECT_FALSE(m_Store->HasKey("Booster2")) << "nothing written at 0";
    gm.AddBoost(2, 3);
    gm.UseBooster(2);
    EXPECT_EQ(m_Store->GetInt("Booster2"), 2);

    gm.SetCoin(20);
    EXPECT_EQ(announced, 0) << "the cloud's setting of the coins is silent";
    // Paying 30 out of 20 is not refused: the wallet stops at 0 and the change is still announced.
    // The 15 added next therefore gives 15, not 5.
    gm.UseCoin(30);
    EXPECT_EQ(m_Store->GetInt("Coin"), 0);
    gm.AddCoin(15);
    EXPECT_EQ(gm.GetCoin(), 15);
    EXPECT_EQ(announced, 2);

    // Written past the manager. The limits apply when it pays, not when it reads.
    m_Store->SetInt("Coin", -4); // stored values are trusted as they are
    EXPECT_EQ(gm.GetCoin(), -4);
}

TEST_F(GameManagerTest, EveryPaymentKeepsTheWalletAndTheBoostersFromNothingToTheLargestWholeNumber) {
    GameManager& gm = Boot();
    constexpr int MOST = INT_MAX;
    enum class Pay { Add, Use, Set, Boost };
    struct Case {
        int before;
        Pay pay;
        int amount;
        int after;
    };
    // Each result is the exact sum held between 0 and INT_MAX, which plain int arithmetic could
    // not always form. Using INT_MIN coins from 5 means 5 + 2147483648, so it stops at MOST, and
    // adding INT_MIN to 5 stops at 0. A stored -4 with 1 added is -3, which a payment brings up to
    // 0.
    const Case cases[] = {
        {MOST, Pay::Add, 1, MOST},   {MOST - 2, Pay::Add, 5, MOST}, {5, Pay::Add, INT_MIN, 0},
        {-4, Pay::Add, 1, 0},        {5, Pay::Use, INT_MIN, MOST},  {5, Pay::Use, 9, 0},
        {0, Pay::Set, -3, 0},        {0, Pay::Set, MOST, MOST},     {MOST, Pay::Boost, 3, MOST},
        {2, Pay::Boost, INT_MIN, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.before << " paid " << c.amount << " by way " << int(c.pay));
        // Wallet and booster both get the starting value, so a row works whichever way it pays and
        // takes nothing over from the row before.
        m_Store->SetInt("Coin", c.before);
        m_Store->SetInt("Booster1", c.before);
        switch (c.pay) {
        case Pay::Add:
            gm.AddCoin(c.amount);
            break;
        case Pay::Use:
            gm.UseCoin(c.amount);
            break;
        case Pay::Set:
            gm.SetCoin(c.amount);
            break;
        case Pay::Boost:
            gm.AddBoost(1, c.amount);
            break;
        }
        EXPECT_EQ(c.pay == Pay::Boost ? gm.GetBoostLeft(1) : gm.GetCoin(), c.after);
    }
}

TEST_F(GameManagerTest, TheFreeSpinComesBackTheFirstFrameAfterADay) {
    GameManager& gm = Boot();
    gm.UseAdsSpin();
    EXPECT_FALSE(gm.GetAdsSpin());
    // The moment the day is counted from; no step runs between this and the use of the spin.
    const auto used = world.GetClock().Now();
    gm.ConsumeFreeSpin();
    EXPECT_EQ(gm.GetFreeSpin(), 0);
    EXPECT_EQ(m_Store->GetInt("FreeSpin", 1), 0);
    EXPECT_EQ(m_Store->GetString("LastTimeAddFreeSpin"), "2026-06-01T12:00:00Z");

    // Each frame's step moves the clock on by 1/60 s before the manager looks at it.
    const auto frameBefore = [](auto time) { return time - std::chrono::microseconds(16'667); };
    // Set one frame early because the step adds that frame back: the manager then looks at about
    // the moment of use and the whole day is left. One second later the text reads 23:59:59.
    m_Clock->Set(frameBefore(used));
    Steps(1);
    EXPECT_EQ(gm.GetTimeToNextFreeSpin(), "24:00:00");
    m_Clock->Set(frameBefore(used + seconds(1)));
    Steps(1);
    EXPECT_EQ(gm.GetTimeToNextFreeSpin(), "23:59:59");

    m_Clock->Set(frameBefore(used + seconds(86'400)));
    Steps(1); // a day to the microsecond, or a microsecond short of it: not yet
    EXPECT_EQ(gm.GetFreeSpin(), 0);
    // Another 1/60 s puts the clock clearly past the day, so the spin arrives in this frame.
    Steps(1);
    EXPECT_EQ(gm.GetFreeSpin(), 1);
    EXPECT_TRUE(gm.GetAdsSpin()) << "a new spin gives back the video spin";
    EXPECT_EQ(gm.GetTimeToNextFreeSpin(), "");
    EXPECT_EQ(m_Store->GetString("LastTimeAddFreeSpin"), "2026-06-02T12:00:00Z");
}

TEST_F(GameManagerTest, AfterDaysAwayOneSpinWaitsAndTheClockMovesByWholeDays) {
    m_Store->SetInt("FreeSpin", 0);
    // At START this is four days and four hours ago. The count still goes only from 0 to 1, and
    // the stored time moves on by a single day and keeps its 08:00 instead of jumping to the
    // present.
    m_Store->SetString("LastTimeAddFreeSpin", "2026-05-28T08:00:00Z");
    GameManager& gm = Boot();
    EXPECT_EQ(gm.GetFreeSpin(), 1);
    EXPECT_EQ(m_Store->GetString("LastTimeAddFreeSpin"), "2026-05-29T08:00:00Z");
}

TEST_F(GameManagerTest, AStoredClockCenturiesOffGivesAtMostOneSpinAndNoOverflow) {
    // A clock far back still gives one spin and moves by one day; one far ahead gives none and a long wait.
    m_Store->SetInt("FreeSpin", 0);
    // The gap to 2026 is 326 years, while signed 64-bit nanoseconds reach about 292, so a
    // difference taken in that unit would overflow.
    m_Store->SetString("LastTimeAddFreeSpin", "1700-01-01T00:00:00Z");
    GameManager& past = Boot();
    EXPECT_EQ(past.GetFreeSpin(), 1);
    EXPECT_EQ(m_Store->GetString("LastTimeAddFreeSpin"), "1700-01-02T00:00:00Z");

    m_Store->SetString("LastTimeAddAhead", "2200-01-01T00:00:00Z");
    // Used without a manager, so the test calls Load and Update itself. The name Ahead completes
    // the key LastTimeAddAhead seeded above.
    TimeRefillUnit ahead(*m_Store, world, 86'400, 1, 0, "Ahead", "");
    ahead.Load();
    ahead.Update();
    EXPECT_EQ(ahead.GetCurrentValue(), 0);
    // The start lies more than 170 years ahead, and the wait is not cut down to one period.
    EXPECT_GT(ahead.GetTimeToNextAddDouble(), 86'400);
}

TEST_F(GameManagerTest, AStoredClockThatDoesNotParseCountsAsNone) {
    m_Store->SetInt("FreeSpin", 0);
    // Not the layout the manager writes. Read as some distant past it would give a spin at once;
    // instead the count stays 0 and a full day begins.
    m_Store->SetString("LastTimeAddFreeSpin", "29/12/2026 3:04:05 PM");
    GameManager& gm = Boot();
    EXPECT_EQ(gm.GetFreeSpin(), 0);
    EXPECT_EQ(gm.GetTimeToNextFreeSpin(), "24:00:00") << "the period starts now";
}

TEST_F(GameManagerTest, TimeLeftReadsAsHoursOrMinutes) {
    m_Store->SetInt("FreeSpin", 0);
    m_Store->SetString("LastTimeAddFreeSpin", "2026-06-01T12:00:00Z");
    GameManager& gm = Boot();
    // 3725 s is 1 h 2 min 5 s. Three parts give 01:02:05; two parts fold the hour into the
    // minutes, 60 + 2, for 62:05; one part has no layout, so the text passed in comes back.
    TimeRefillUnit unit(*m_Store, world, 3725, 1, 0, "Test", "");
    unit.Load();
    unit.Update();
    EXPECT_EQ(unit.GetTimeToNextAdd(3, "-"), "01:02:05");
    EXPECT_EQ(unit.GetTimeToNextAdd(2, "-"), "62:05");
    EXPECT_EQ(unit.GetTimeToNextAdd(1, "-"), "-");
    EXPECT_DOUBLE_EQ(gm.GetTimeToNexFreeSpinDouble(), 86'400) << "a sixtieth of a second in";
}

TEST_F(GameManagerTest, TheModeListAndTheLevelsComeFromTheContent) {
    // Three lines, each ended by a break, give four entries: what follows the last break counts as
    // an empty one.
    Write("texts/LevelMode.txt", "ORDER\nCOOKIE\nBOSS\n");
    fs::create_directories(m_Dir / "loose");
    Write("loose/3.json", "{}");
    Write("loose/ev_3_rule.txt", "RULE=EQUAL B");
    // Given a folder, the levels come from loose files asked for without their extension: 3 finds
    // 3.json and ev_3_rule finds ev_3_rule.txt.
    GameManager& gm = Boot(m_Dir / "loose");
    EXPECT_EQ(gm.strsGameMode(), (std::vector<std::string>{"ORDER", "COOKIE", "BOSS", ""}));
    EXPECT_EQ(gm.GetMap("3"), "{}");
    EXPECT_EQ(gm.GetMap("ev_3_rule"), "RULE=EQUAL B");
    EXPECT_FALSE(gm.GetMap("4"));
}

TEST_F(GameManagerTest, TheRegistryAndTheInstanceEndWithTheirObjects) {
    GameManager& gm = Boot();
    EXPECT_EQ(gm.BoardInstance(), nullptr);
    EXPECT_TRUE(Named("GameManager").ActiveInHierarchy());
    // The manager is kept when another scene replaces the boot scene.
    Load("PlayScene", [](engine::World& w, engine::Scene&) { w.CreateObject("Board"); });
    Steps(1);
    // Addresses are compared, so a second manager made for the new scene would not pass. PlayScene
    // itself creates only a Board.
    EXPECT_EQ(GameManager::Instance(), &gm);
    EXPECT_EQ(world.Find("GameManager"), &gm.Object());
}

} // namespace
} // namespace wc
