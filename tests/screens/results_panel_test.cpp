// The results panel at the end of a level played headless: a won level ends through the board's bonus and the goal
// keeper's `ShowEndGame(true)`, a lost one through the board's lose delay. What it stores, pays and logs, what each
// face shows, and where its buttons lead.
#include "board/effects/bonus_star.h"
#include "core/analytics.h"
#include "core/refrigerator.h"
#include "goals/mission_manager.h"
#include "screens/advert_requests.h"
#include "screens/ui_panel_result.h"
#include "tests/screens/hud_fixture.h"
#include "tests/support/child_process.h"
#include "tests/support/kill_switch.h"
#include "tests/support/log_capture.h"

#include <climits>
#include <csignal>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace wc {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Plays levels to their end and compares the panel's texts and objects with the settings store,
// the coins, the frontier and the last analytics event. A test fills the store, calls Play to
// build a fresh scene, panel and goal keeper, then End to finish the level, and last reads the
// outcome or taps a button. Play has to come before End, which works on the goal keeper and panel
// Play made; the store carries over from one Play to the next. The kill test repeats one win in
// child processes over a store in a file, and the last test feeds reward texts straight to the
// parser.
constexpr int START_COINS = 50;
// The first star's threshold is not set anywhere here, so it keeps the default of LevelInfo.
constexpr int TWO_STARS = 1000, THREE_STARS = 3000;

class ResultsPanelTest : public testing::BoardFixture {
protected:
    // The store is opened in the initializer list, before any other member of this class exists,
    // because GameManager and the panel's settings are handed a reference to it in the body. The
    // folder is emptied first, so that an event file left by an earlier run cannot be taken for
    // this one's.
    explicit ResultsPanelTest(const fs::path& store = ":memory:") : m_Store(platform::SettingsStore::Open(store)) {
        fs::remove_all(m_Dir);
        fs::create_directories(m_Dir);
        m_Content = std::make_unique<platform::Content>(m_Dir, std::nullopt, "results_panel_test");
        engine::GameObject& manager = world.CreateObject("GameManager");
        manager.AddComponent<GameManager>(*m_Store, *m_Content);
        manager.AddComponent<EventManager>();
        UIPanelResult::UseSettings(world, *m_Store);
        Analytics::Open(world, m_Dir / "data");
        m_StarTemplate = {"BonusStar", [](engine::World& w, engine::GameObject* parent) -> engine::GameObject& {
                              engine::GameObject& o = w.CreateObject("BonusStar", parent);
                              o.AddComponent<BonusStar>();
                              return o;
                          }};
        // Where the panel's buttons lead; the overlay counts how often it is put up.
        for (const char* map : {"ProgMap", "ProgMapEvent1"})
            world.RegisterScene(map, [](engine::World& w, engine::Scene&) { w.CreateObject("Map"); });
        world.RegisterScene("LoadingScene", [this](engine::World& w, engine::Scene&) {
            ++m_Overlays;
            w.CreateObject("Overlay");
        });
    }
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    ~ResultsPanelTest() override {
        std::error_code ignored;
        fs::remove_all(m_Dir, ignored);
    }

    // Starts `level` afresh with its results panel, as the play scene would: `moves` left and a score to reach for
    // two and three stars.
    void Play(int level, bool isEvent, int moves = 2) {
        Refrigerator& fridge = Refrigerator::Instance();
        fridge.SetLevelToPlay(level);
        fridge.SetIsEvent(isEvent);
        // A test may call Play several times. The level before can have left its play scene up,
        // the overlay, or both, as a main level's replay does, and both have to go before the new
        // scene is loaded.
        world.UnloadScene("PlayScene");
        world.UnloadScene("LoadingScene");
        Steps(1);
        world.LoadScene("PlayScene");
        SimplePool::Preload(m_Templates.cell, 81, "Cell");
        SimplePool::Preload(m_Templates.tile, 81, "Tile");
        SimplePool::Preload(m_StarTemplate, 4, "BonusStar");
        MissionManager::Scene goals;
        // BuildPanel has to run before the callback below can be used, since it sets m_Panel. The
        // callback looks m_Panel up when it is called, so it reaches the panel of the latest Play.
        goals.m_EndGamePopup = BuildPanel().Self();
        goals.m_SetResult = [this](int mode, bool win, int score, int star) {
            m_Panel->SetResult(mode, win, score, star);
        };
        m_Mission = &world.CreateObject("MissionManager").AddComponent<MissionManager>(goals);
        Steps(1);
        LevelInfo info;
        info.m_LevelTarget.m_TargetType = LevelTargetType::ORDER;
        info.m_LevelTarget.m_TypeNeed = {0};
        info.m_LevelTarget.m_Quantity = {10};
        // Moves left over turn into points when the level is won: with the default of two, a score
        // of 1200 ends at 1200 + 2 * 400 = 2000 or more, past the second star's 1000.
        info.m_LevelTarget.m_Moves = moves;
        info.m_LevelTarget.m_Star2 = TWO_STARS;
        info.m_LevelTarget.m_Star3 = THREE_STARS;
        m_Mission->SetMissionFromLevelInfo(info);
    }
    // Ends the level with `score` points before any bonus, and waits for the panel.
    void End(bool win, int score) {
        // The points go in before the level ends, because a win's bonus is added on top of them
        // and the panel is given the total.
        m_Mission->AddScore(score);
        board().OnLevelEnded(win, true);
        // The wait is capped at 1800 frames, so a panel that never opens fails the check below
        // instead of hanging the run.
        for (int frame = 0; frame < 60 * 30 && !m_Popup->IsOpen(); ++frame)
            Steps(1);
        ASSERT_TRUE(m_Popup->IsOpen());
        ASSERT_TRUE(m_Panel->HasResult());
    }

    GameManager& gm() { return *GameManager::Instance(); }
    // Null counts as hidden. The object is asked about itself; the star bar and the reward sit
    // under m_Won, which the tests check separately.
    bool Shown(const engine::GameObject* o) const { return o && o->ActiveSelf(); }
    std::string Title() const { return m_Title->m_Text; }
    // Expects one JSON object per line and keeps the last line read. With exceptions turned off,
    // an empty or cut-off line parses to a discarded value instead of throwing.
    json LastEvent() const {
        std::ifstream in(m_Dir / "data" / Analytics::EVENT_FILE);
        std::string line, last;
        while (std::getline(in, line))
            last = line;
        return json::parse(last, nullptr, false);
    }

    std::unique_ptr<platform::SettingsStore> m_Store;
    // The process number in the name keeps test processes running side by side out of each other's
    // files.
    fs::path m_Dir = fs::temp_directory_path() / ("wobblecrest-results-" + std::to_string(getpid()));
    std::unique_ptr<platform::Content> m_Content;
    engine::Template m_StarTemplate;
    MissionManager* m_Mission = nullptr;
    int m_Overlays = 0;
    std::string m_ChallengeReward; // what the cloud would give as today's challenge reward

    // Pointers into the panel built last, for the checks to read; they own nothing. Each Play
    // replaces them all, so a pointer copied before a new Play still means the earlier panel.
    UIPopup* m_Popup = nullptr;
    UIPanelResult* m_Panel = nullptr;
    StyleText *m_Title = nullptr, *m_ReplayCaption = nullptr;
    engine::TextRenderer *m_Score = nullptr, *m_Best = nullptr, *m_RewardText = nullptr;
    engine::SpriteRenderer* m_Mode = nullptr;
    engine::GameObject *m_Won = nullptr, *m_Lost = nullptr, *m_StarBar = nullptr, *m_Reward = nullptr;
    std::vector<engine::GameObject*> m_Stars;

private:
    StyleText& Caption(engine::GameObject& parent, const std::string& name, const std::string& text) {
        engine::GameObject& o = world.CreateObject(name, &parent);
        auto& style = o.AddComponent<StyleText>();
        style.m_Text = text;
        testing::PlainText(world, o, StyleText::CONTENT_NAME);
        return style;
    }
    // Builds the panel's tree by hand: a canvas, the popup under it, and below that the texts, the
    // mode picture, a won half with stars and reward, and a lost half with the replay button. Each
    // object is kept twice where a test needs it, as a handle in the Scene for the panel and as a
    // plain pointer for the checks. The panel component is added last, since the Scene is moved
    // into it and has to be complete by then.
    engine::GameObject& BuildPanel() {
        engine::GameObject& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>().m_SortingOrder = UIPopup::PLAY_SCENE_SORTING_ORDER;
        m_Popup = &testing::PlainPopup(world, canvas, "PanelResult");
        m_Popup->m_AvoidBackKey = true;
        engine::GameObject& root = m_Popup->Object();
        UIPanelResult::Scene s;
        m_Title = &Caption(root, "LevelText", "");
        s.m_LevelText = engine::MakeHandle(*m_Title);
        m_Score = &testing::PlainText(world, root, "ScoreText");
        m_Best = &testing::PlainText(world, root, "BestScoreText");
        s.m_ScoreText = engine::MakeHandle(*m_Score);
        s.m_BestScoreText = engine::MakeHandle(*m_Best);
        m_Mode = &world.CreateObject("ModeImage", &root).AddComponent<engine::SpriteRenderer>();
        s.m_ModeImage = engine::MakeHandle(*m_Mode);
        // A win takes its picture from m_LoseSprite and a loss from m_WinSprite: the tests expect
        // happy_orders after a win and sad_orders after a loss. Go by the pictures' names, not the
        // lists'. The first entry belongs to the ORDER goal that Play sets.
        s.m_WinSprite = {"sad_orders", "sad_fish", "sad_cookies", "sad_teacups", "sad_chicks"};
        s.m_LoseSprite = {"happy_orders", "happy_fish", "happy_cookies", "happy_teacups", "happy_chicks"};
        m_Won = &world.CreateObject("Win", &root);
        m_StarBar = &world.CreateObject("StarBar", m_Won);
        // Without this a second Play would append its stars after the old panel's, and the checks
        // by index would read the old ones.
        m_Stars.clear();
        for (int i = 0; i < UIPanelResult::STAR_COUNT; ++i) {
            m_Stars.push_back(&world.CreateObject("Star" + std::to_string(i + 1), m_StarBar));
            s.m_Stars[std::size_t(i)] = m_Stars.back()->Self();
        }
        s.m_StarBar = m_StarBar->Self();
        m_Reward = &world.CreateObject("Reward", m_Won);
        m_RewardText = &testing::PlainText(world, *m_Reward, "RewardText");
        // Starts hidden, so finding it shown later proves that the panel paid something and showed
        // it.
        m_Reward->SetActive(false);
        s.m_Reward = m_Reward->Self();
        s.m_RewardText = engine::MakeHandle(*m_RewardText);
        s.m_WinObject = m_Won->Self();
        m_Lost = &world.CreateObject("Lose", &root);
        // No handle to this caption goes into the Scene, so the panel has to reach it through the
        // tree. Keep the names and the nesting as they are.
        m_ReplayCaption = &Caption(world.CreateObject("ButtonReplay", m_Lost), "StyleText", "Replay");
        m_Lost->SetActive(false);
        s.m_LoseObject = m_Lost->Self();
        // Asked through a callback, so a test can change m_ChallengeReward between levels and the
        // next result sees the new text.
        s.m_ChallengeReward = [this] { return m_ChallengeReward; };
        m_Panel = &root.AddComponent<UIPanelResult>(std::move(s));
        return root;
    }
};

TEST_F(ResultsPanelTest, WinningTheFrontierPaysItsCoinsAndOpensTheNextLevelWhileAPassedLevelPaysNothing) {
    struct Case {
        int level, frontier, storedBest, storedStars;
        int coins, nextFrontier;
    };
    // The first three rows win the frontier itself, where levels 10, 15 and 7 pay 3, 2 and 1 coins
    // and move the frontier up by one. The last wins level 7 with the frontier already at 9: no
    // coins, and the frontier stays. A coins value of 0 therefore also marks the row that opens no
    // new level.
    const Case cases[] = {
        {10, 10, 0, 0, 3, 11},
        {15, 15, 0, 0, 2, 16},
        {7, 7, 0, 0, 1, 8},
        {7, 9, 1'000'000, 3, 0, 9}, // already passed, with a better result kept
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        m_Store->DeleteAll();
        m_Store->SetInt("CurrentLevel", c.frontier);
        m_Store->SetInt("LevelScore" + std::to_string(c.level), c.storedBest);
        m_Store->SetInt("LevelStar" + std::to_string(c.level), c.storedStars);
        // The count runs on through the rows, as DeleteAll clears the store and not the manager,
        // so it is compared with its value before this level.
        const int ended = gm().endGameCount;
        Play(c.level, false);
        End(true, 1200);
        // The size of the bonus is not fixed here, so the final score is read back and only its
        // floor is checked: 1200 + 2 * 400 = 2000.
        const int score = m_Mission->GetScore(), stars = m_Mission->GetStar();
        ASSERT_GE(score, 1200 + 2 * 400) << "every move left scored";

        EXPECT_EQ(gm().GetCoin(), START_COINS + c.coins);
        EXPECT_EQ(gm().GetCurrentLevel(), c.nextFrontier);
        EXPECT_EQ(Refrigerator::Instance().HaveNewLevel(), c.coins > 0);
        EXPECT_EQ(Shown(m_Reward), c.coins > 0);
        if (c.coins > 0) EXPECT_EQ(m_RewardText->m_Text, "+" + std::to_string(c.coins));
        // In the last row the stored 1,000,000 and three stars have to outlive a lower result; in
        // the others the stored values are 0 and the new result wins.
        const int best = std::max(score, c.storedBest);
        EXPECT_EQ(gm().GetLevelScore(c.level), best);
        EXPECT_EQ(gm().GetLevelResult(c.level), std::max(stars, c.storedStars));

        EXPECT_EQ(Title(), "Level " + std::to_string(c.level));
        EXPECT_EQ(m_Score->m_Text, "Your score: " + std::to_string(score));
        EXPECT_EQ(m_Best->m_Text, "Your best score: " + std::to_string(best));
        EXPECT_TRUE(Shown(m_Won));
        EXPECT_FALSE(Shown(m_Lost));
        EXPECT_EQ(m_Mode->m_Picture, "happy_orders");
        EXPECT_TRUE(Refrigerator::Instance().IsLastLevelWin());
        EXPECT_EQ(gm().endGameCount, ended + 1);
        EXPECT_EQ(LastEvent()["event"], "level_completed");
        EXPECT_EQ(LastEvent()["parameters"], json({{"level", std::to_string(c.level)}}));

        Steps(120); // the earned stars have grown in, the others stay away
        // Stars fill from the left: with two earned, indexes 0 and 1 end at STAR_SCALE and index 2
        // stays at 0.
        for (int i = 0; i < UIPanelResult::STAR_COUNT; ++i)
            EXPECT_NEAR(m_Stars[std::size_t(i)]->LocalScale().x, i < stars ? UIPanelResult::STAR_SCALE : 0, 1e-3) << i;
    }
}

TEST_F(ResultsPanelTest, ALostLevelStoresNothingShowsTheLostFaceAndAsksForAnAdvertOnce) {
    m_Store->SetInt("CurrentLevel", 7);
    Play(7, false);
    int asked = 0;
    // Has to be in place before End, since the half second before the request starts with the
    // panel. The other callbacks stay empty, as this test has no use for them.
    AdvertRequests::Use(world, {.showBanner = {},
                                .hideBanner = {},
                                .showInterstitial =
                                    [&asked](bool isFocus) {
                                        EXPECT_FALSE(isFocus);
                                        ++asked;
                                    },
                                .rewardVideoReady = {},
                                .watchSpinVideo = {}});
    End(false, 2500);
    EXPECT_TRUE(Shown(m_Lost));
    EXPECT_FALSE(Shown(m_Won));
    EXPECT_EQ(m_Mode->m_Picture, "sad_orders");
    EXPECT_EQ(Title(), "Level 7");
    EXPECT_EQ(m_ReplayCaption->m_Text, "Replay");
    // HasKey is asked rather than the value, because a stored 0 would also be a write that a lost
    // level must not make.
    for (const char* key : {"LevelScore7", "LevelStar7", "Coin", "LevelScoreEvent7", "key_finish_challenge_today"})
        EXPECT_FALSE(m_Store->HasKey(key)) << key;
    EXPECT_EQ(gm().GetCurrentLevel(), 7);
    EXPECT_FALSE(Refrigerator::Instance().IsLastLevelWin());
    EXPECT_EQ(LastEvent()["event"], "level_failed");
    EXPECT_EQ(LastEvent()["parameters"]["level"], "7");

    // Half a second falls between the 20th and the 40th frame after the panel opens. The 120
    // frames that follow show that the request is not repeated.
    Steps(20);
    EXPECT_EQ(asked, 0) << "not before half a second";
    Steps(20);
    EXPECT_EQ(asked, 1);
    Steps(120);
    EXPECT_EQ(asked, 1);
}

TEST_F(ResultsPanelTest, AnEventLevelAdvancesTheEventMapOnlyFromItsFrontierAndNeverPays) {
    struct Case {
        int storedEventProgress, nextEventProgress;
    };
    // Both rows win event level 2. With the stored progress at 2 that is the frontier, and the win
    // moves it to 3. With it at 3 the level is already passed, so the win advances nothing and
    // leaves the 1 that loading an event level writes.
    for (const Case c : {Case{2, 3}, Case{3, 1}}) {
        SCOPED_TRACE(c.storedEventProgress);
        m_Store->DeleteAll();
        m_Store->SetInt("CurrentLevelEvent", c.storedEventProgress);
        Play(2, true);
        End(true, 1200);
        EXPECT_EQ(gm().GetCurrentLevelEvent(), c.nextEventProgress);
        EXPECT_EQ(Refrigerator::Instance().HaveNewLevel(), c.nextEventProgress == 3);
        EXPECT_EQ(gm().GetCoin(), START_COINS);
        EXPECT_FALSE(Shown(m_Reward));
        EXPECT_EQ(gm().GetLevelScoreEvent(2), m_Mission->GetScore());
        EXPECT_EQ(m_Best->m_Text, "Your best score: " + std::to_string(m_Mission->GetScore()));
        EXPECT_FALSE(m_Store->HasKey("LevelScore2")) << "the main level of that number is untouched";
        EXPECT_EQ(gm().GetCurrentLevel(), 1);
    }
}

TEST_F(ResultsPanelTest, ALostEventLevelsReplayReadsHomeAndGoesToTheEventMapAsTheOnlyScene) {
    Play(2, true);
    End(false, 100);
    EXPECT_EQ(m_ReplayCaption->m_Text, "Home");
    EXPECT_EQ(m_Store->GetInt("CurrentLevelEvent", 0), 1) << "left as the level's load left it";
    // Unlike a main level's replay, which goes back to PlayScene and keeps it loaded under the
    // overlay, this one leaves for the map and drops the play scene.
    m_Panel->OnReplay();
    const Refrigerator& fridge = Refrigerator::Instance();
    EXPECT_EQ(fridge.NextScene(), "ProgMapEvent1");
    EXPECT_EQ(fridge.PreviousScene(), "PlayScene");
    EXPECT_EQ(m_Overlays, 1);
    EXPECT_FALSE(world.IsSceneLoaded("PlayScene")) << "the overlay is the only scene";
}

TEST_F(ResultsPanelTest, TheLeaveButtonsActOnce) {
    Play(5, false);
    End(false, 100);
    // The first tap decides: were the later OnHome to count, NextScene would no longer be
    // PlayScene.
    m_Panel->OnReplay();
    m_Panel->OnReplay();
    m_Panel->OnHome();
    EXPECT_EQ(m_Overlays, 1) << "a second tap puts up no second overlay";
    const Refrigerator& fridge = Refrigerator::Instance();
    EXPECT_EQ(fridge.NextScene(), "PlayScene");
    EXPECT_EQ(fridge.PreviousScene(), "PlayScene");
    EXPECT_EQ(fridge.LevelToPlay(), 5);
    EXPECT_FALSE(fridge.IsEvent());
    EXPECT_TRUE(world.IsSceneLoaded("PlayScene")) << "the overlay comes on top and takes the level down itself";

    // A new Play brings a new panel, whose buttons work again. The overlay count is not reset, so
    // one more tap that acts makes it 2.
    Play(5, false);
    End(true, 100);
    m_Panel->OnNext();
    m_Panel->OnHome();
    m_Panel->OnReplay();
    EXPECT_EQ(m_Overlays, 2);
    EXPECT_EQ(fridge.NextScene(), "ProgMap");
    EXPECT_FALSE(world.IsSceneLoaded("PlayScene"));
}

TEST_F(ResultsPanelTest, TheChallengeShowsItsOwnLinesAndPaysItsRewardOncePerChallenge) {
    // Level 0 outside an event is the challenge. This text means three of booster 2.
    m_ChallengeReward = "BOOST2-3";
    Play(0, false);
    End(true, 1200);
    EXPECT_EQ(Title(), "Challenge");
    EXPECT_EQ(m_Score->m_Text, "");
    EXPECT_EQ(m_Best->m_Text, "Win challenge!");
    EXPECT_FALSE(Shown(m_StarBar));
    EXPECT_FALSE(Shown(m_Reward));
    EXPECT_EQ(gm().GetBoostLeft(2), 3);
    EXPECT_EQ(m_Store->GetInt(UIPanelResult::CHALLENGE_DONE_KEY, 0), 1);
    EXPECT_EQ(gm().GetCurrentLevel(), 1) << "the challenge opens nothing";
    EXPECT_EQ(gm().GetCoin(), START_COINS);
    EXPECT_EQ(LastEvent()["parameters"]["level"], "0");

    // The store is not cleared in between, so the done key is still 1 and the boosters stay at 3
    // instead of reaching 6.
    Play(0, false); // the same challenge won again
    End(true, 1200);
    EXPECT_EQ(gm().GetBoostLeft(2), 3);

    // A new challenge (the download resets the key) whose reward text is not one: nothing paid, still marked.
    m_Store->SetInt(UIPanelResult::CHALLENGE_DONE_KEY, 0);
    m_ChallengeReward = "COIN-5x";
    Play(0, false);
    End(true, 1200);
    EXPECT_EQ(gm().GetCoin(), START_COINS);
    EXPECT_EQ(m_Store->GetInt(UIPanelResult::CHALLENGE_DONE_KEY, 0), 1);

    // The largest reward fills the wallet up and no further.
    m_Store->SetInt(UIPanelResult::CHALLENGE_DONE_KEY, 0);
    // With 50 coins already there, a plain int sum would overflow; the wallet has to stop at
    // INT_MAX.
    m_ChallengeReward = "COIN-2147483647";
    Play(0, false);
    End(true, 1200);
    EXPECT_EQ(gm().GetCoin(), INT_MAX);
}

TEST_F(ResultsPanelTest, ALevelPlayedOnTheBoardThatStandsInForItsFileStoresNothingPaysNothingAndOpensNothing) {
    struct Case {
        int level;
        bool isEvent;
        const char* named; // in the log line
    };
    for (const Case c : {Case{7, false, "level 7"}, Case{3, true, "level 3"}, Case{0, false, "the challenge"}}) {
        SCOPED_TRACE(c.named);
        m_Store->DeleteAll();
        // The stored progress makes level 7 and event level 3 the frontiers, and the challenge has
        // a valid reward, so each row would pay or open something if its level were a real one.
        m_Store->SetInt("CurrentLevel", 7);
        m_Store->SetInt("CurrentLevelEvent", 3);
        m_ChallengeReward = "COIN-25";
        Play(c.level, c.isEvent);
        // The level's file is not there: the board stands in with its random board and empty goal.
        if (c.level == 0)
            board().LoadChallenge(std::nullopt, std::nullopt, 0, false);
        else
            board().LoadLevel(c.level, c.isEvent);
        ASSERT_TRUE(m_Mission->IsStandIn());
        // Capturing starts after the load, so what the load itself logs about the absent file is
        // not counted.
        const testing::LogCapture log;
        End(true, 1200);
        EXPECT_TRUE(Shown(m_Won)) << "the empty goal is met";
        for (const std::string key : {"LevelScore", "LevelStar", "LevelScoreEvent", "LevelStarEvent"})
            EXPECT_FALSE(m_Store->HasKey(key + std::to_string(c.level))) << key;
        EXPECT_EQ(gm().GetCoin(), START_COINS);
        EXPECT_FALSE(Shown(m_Reward));
        EXPECT_EQ(gm().GetCurrentLevel(), 7);
        EXPECT_EQ(gm().GetCurrentLevelEvent(), c.isEvent ? 1 : 3) << "the event run stands as the load left it";
        EXPECT_FALSE(Refrigerator::Instance().HaveNewLevel());
        EXPECT_FALSE(m_Store->HasKey(UIPanelResult::CHALLENGE_DONE_KEY)) << "today's challenge is still to be won";
        std::vector<std::string> why;
        for (const std::string& line : log.Problems())
            if (line.find("no result is stored") != std::string::npos) why.push_back(line);
        ASSERT_EQ(why.size(), 1u) << "the log says why, once\n" << log.All();
        EXPECT_NE(why[0].find(c.named), std::string::npos) << why[0];
    }
}

// The panel over a store in a file, which a kill switch stands in front of from its opening.
class LevelEndKillTest : public ResultsPanelTest {
protected:
    // The argument is worked out before the base constructor runs, so the kill switch is installed
    // before the store opens its file. KillableStore has to be static for this, as the object does
    // not exist yet.
    LevelEndKillTest() : ResultsPanelTest(KillableStore()) {}
    // Runs before the base class closes the store, so the folder is removed while the file is
    // still open, which POSIX allows.
    ~LevelEndKillTest() override {
        std::error_code ignored;
        fs::remove_all(KillableStore().parent_path(), ignored);
    }
    static fs::path KillableStore() {
        testing::KillSwitch::Install();
        return fs::temp_directory_path() / ("wobblecrest-kill-" + std::to_string(getpid())) / "settings.db";
    }

    // What one level's end leaves in the store: its stars, its best score, the coins and the frontier.
    struct Kept {
        // Optional, so that a key that was never written differs from a stored 0. Coins and
        // frontier fall back to the values of a new game instead.
        std::optional<int> stars, score;
        int coins = 0, frontier = 0;
        bool operator==(const Kept&) const = default;
    };
    // Opens the file anew, apart from m_Store, and closes it on return. Reading it afresh is also
    // what lets SQLite roll back a transaction that a killed child left half done.
    static Kept Read(const fs::path& file, int level) {
        const auto store = platform::SettingsStore::Open(file);
        const auto number = [&](const std::string& key) {
            return store->HasKey(key) ? std::optional(store->GetInt(key)) : std::nullopt;
        };
        return {number("LevelStar" + std::to_string(level)), number("LevelScore" + std::to_string(level)),
                store->GetInt("Coin", START_COINS), store->GetInt("CurrentLevel", 1)};
    }
};

TEST_F(LevelEndKillTest, AKillAnywhereInTheSaveOfAWonLevelLeavesAllOfItOrNone) {
    constexpr int LEVEL = 7;
    m_Store->SetInt("CurrentLevel", LEVEL);
    Play(LEVEL, false);
    const fs::path file = KillableStore();
    // Taken after Play and before the level ends, so the bytes hold whatever loading the level
    // stored.
    std::ifstream in(file, std::ios::binary);
    const std::string before{std::istreambuf_iterator<char>(in), {}};
    const Kept none = Read(file, LEVEL);
    // Every child starts from the store as the level ends (the parent holds it open, idle, all along).
    const auto restore = [&] {
        // A journal left by a killed child would otherwise be rolled back into the restored file;
        // one of length zero holds nothing to undo. Truncating, here and below, keeps the same
        // files in place under the parent's open store.
        if (const fs::path journal = file.string() + "-journal"; fs::exists(journal)) fs::resize_file(journal, 0);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << before;
    };
    // Runs inside a child, which starts with a copy of the level as played so far. It returns the
    // number of writes as the exit status, which holds 8 bits: hence the cap at 255, which the
    // parent rejects as too many, and 0 for a level that never ended.
    const auto winLevel = [&] {
        const testing::LogCapture quiet; // each child's lines would be the same
        m_Mission->AddScore(1200);
        board().OnLevelEnded(true, true);
        for (int frame = 0; frame < 60 * 30 && !m_Panel->HasResult(); ++frame)
            Steps(1);
        return m_Panel->HasResult() ? std::min(testing::KillSwitch::Count(), 255) : 0;
    };

    // A first child runs to its end with no kill armed. It yields the number of writes to try and,
    // in the file it leaves, the complete save to compare with.
    const int status = testing::InChild([&] {
        testing::KillSwitch::Arm(0);
        return winLevel();
    });
    ASSERT_TRUE(WIFEXITED(status));
    const int writes = WEXITSTATUS(status);
    ASSERT_GT(writes, 0) << "the level ends and is saved";
    ASSERT_LT(writes, 255);
    const Kept all = Read(file, LEVEL);
    ASSERT_TRUE(all.stars && all.score) << "a won level keeps its result";
    // Level 7 is won at the frontier, which pays one coin: 50 + 1 = 51.
    EXPECT_EQ(all.coins, START_COINS + 1);
    EXPECT_EQ(all.frontier, LEVEL + 1);

    int kills = 0, kept = 0;
    for (int n = 1; n <= writes; ++n) {
        SCOPED_TRACE(::testing::Message() << "killed before write " << n << " of " << writes);
        restore();
        const int killed = testing::InChild([&] {
            testing::KillSwitch::Arm(n);
            return winLevel();
        });
        // Death by SIGKILL proves that the switch went off; a child that exits by itself made
        // fewer writes than the first one did.
        ASSERT_TRUE(WIFSIGNALED(killed) && WTERMSIG(killed) == SIGKILL);
        ++kills;
        const Kept found = Read(file, LEVEL);
        EXPECT_TRUE(found == none || found == all)
            << "stars " << found.stars.value_or(-1) << ", score " << found.score.value_or(-1) << ", coins "
            << found.coins << ", frontier " << found.frontier;
        if (found == all) ++kept;
    }
    EXPECT_EQ(kills, writes);
    // These two bounds show that the kills fell on both sides of the commit. Without them the loop
    // would also pass if all the kills left the same state.
    EXPECT_GT(kept, 0) << "a kill after the save is committed keeps it";
    EXPECT_LT(kept, kills) << "a kill before it keeps nothing";
}

TEST(ChallengeRewardTest, OnlyAKindADashAndAWholeNumberThatFitsAreAReward) {
    struct Good {
        const char* text;
        int booster, amount;
    };
    // COIN maps to booster 0 and BOOST1 to BOOST4 to their own number. An amount of 0 is accepted,
    // and leading zeros are read as decimal, so 007 is 7.
    for (const Good g : {Good{"COIN-25", 0, 25}, Good{"BOOST1-3", 1, 3}, Good{"BOOST4-0", 4, 0},
                         Good{"COIN-2147483647", 0, INT_MAX}, Good{"COIN-007", 0, 7}}) {
        const auto reward = UIPanelResult::ParseChallengeReward(g.text);
        ASSERT_TRUE(reward) << g.text;
        EXPECT_EQ(reward->booster, g.booster) << g.text;
        EXPECT_EQ(reward->amount, g.amount) << g.text;
    }
    // The amount has to be digits to the very end, with no sign, space or second dash. 2147483648
    // is one more than an int holds, booster numbers stop at 4, and the kind is matched with its
    // case.
    for (const char* bad :
         {"",         "COIN",     "COIN-",    "-5",        "COIN--5",   "COIN-+5",         "COIN- 5",
          "COIN-5 ",  " COIN-5",  "COIN-5x",  "COIN-0x10", "COIN-5.0",  "COIN-2147483648", "COIN-99999999999999999999",
          "COIN-5-5", "BOOST5-1", "BOOST0-1", "BOOST-1",   "BOOST11-1", "boost1-1",        "GEM-5"})
        EXPECT_FALSE(UIPanelResult::ParseChallengeReward(bad)) << bad;
}

} // namespace
} // namespace wc
