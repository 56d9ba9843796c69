// The settings panel and the rate-us popup, played through the driver against the real game headless: the toggles
// heard on the loopback mix and kept across runs, Home in a level and on the map, the Back key, and the store page.
#include "core/game_manager.h"
#include "engine/drawable.h"
#include "screens/scene_switch.h"
#include "screens/ui_ingame.h"
#include "tests/driver/driver.h"
#include "tests/support/fake_url_opener.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

constexpr const char* STORE_PAGE = "https://store.example/wobblecrest?rate=1&from=game";

class SettingsDriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Dir = fs::temp_directory_path() / ("wobblecrest-settings-driver-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_Dir);
        fs::create_directories(m_Dir);
        std::ofstream(m_Dir / "config.json") << json{{"ANDROID_URL", STORE_PAGE}}.dump();
    }
    void TearDown() override {
        Stop();
        fs::remove_all(m_Dir);
    }
    // A run of the game on this test's data folder: in level 1, or on the first scene when `level` is 0.
    void Start(int level = 1) {
        Stop();
        wc::RunOptions options;
        options.dataDir = m_Dir / "data";
        options.config = m_Dir / "config.json";
        options.seed = 7;
        if (level > 0) options.level = level;
        wc::ResolveRunOptions(options, "wobblecrest-dev");
        m_Game = std::make_unique<wc::Game>(options, true, "driver_test");
        m_Game->UseUrlOpener(std::make_unique<wc::testing::FakeUrlOpener>(m_Opened));
        m_Driver = std::make_unique<wc::test::Driver>(*m_Game, glm::ivec2{540, 960},
                                                      wc::engine::ParseIsoTime("2026-06-01T12:00:00Z").value());
        m_Game->Boot();
    }
    void Stop() {
        m_Driver.reset();
        m_Game.reset();
    }
    json Run(const std::string& line) {
        const json reply = m_Driver->Execute(line);
        EXPECT_TRUE(reply.value("ok", false)) << line << ": " << reply.dump();
        return reply;
    }
    json Popups() { return Run("state")["popups"]; }
    // The loudness of the game's loopback mix over 50 ms, after one frame's worth of mix: the mixer ramps a change
    // of volume over the first stretch it mixes after it, so that it never clicks.
    double Loudness() {
        wc::platform::AudioDevice* audio = m_Game->Audio();
        if (!audio) return -1;
        constexpr int RATE = 48'000;
        std::vector<float> ramp(std::size_t(RATE / 60) * 2);
        audio->Render(ramp);
        std::vector<float> stereo(std::size_t(RATE / 20) * 2);
        audio->Render(stereo);
        double sum = 0;
        for (const float s : stereo)
            sum += double(s) * s;
        return std::sqrt(sum / double(stereo.size()));
    }
    std::string Picture(const char* name) {
        wc::engine::GameObject* o = m_Game->World().Find(name);
        auto* sprite = o ? o->GetComponent<wc::engine::SpriteRenderer>() : nullptr;
        return sprite ? sprite->m_Picture : std::string();
    }

    fs::path m_Dir;
    std::shared_ptr<std::vector<std::string>> m_Opened = std::make_shared<std::vector<std::string>>();
    std::unique_ptr<wc::Game> m_Game;
    std::unique_ptr<wc::test::Driver> m_Driver;
};

TEST_F(SettingsDriverTest, MusicOffSilencesTheLevelAtOnceAndOnPlaysItAgain) {
    Start();
    ASSERT_NE(m_Game->Audio(), nullptr) << "no loopback device";
    Run("set Sound 0"); // no clicks in the mix: only the music is heard
    Run("settle");
    EXPECT_GT(Loudness(), 0.01) << "the level's music plays";

    // Back with no popup open brings the settings up.
    Run("back");
    Run("settle");
    EXPECT_EQ(Popups(), json::array({"PanelSetting"}));
    Run("tap SettingMusic");
    EXPECT_EQ(Run("get Music")["value"], 0);
    EXPECT_EQ(Picture("SettingMusicIcon"), "pictures/icon_music_off.png");
    EXPECT_LT(Loudness(), 1e-4) << "silent at once";
    Run("wait 1");
    EXPECT_LT(Loudness(), 1e-4) << "and it stays silent";

    Run("tap SettingMusic");
    EXPECT_EQ(Run("get Music")["value"], 1);
    EXPECT_EQ(Picture("SettingMusicIcon"), "pictures/icon_music_on.png");
    EXPECT_GT(Loudness(), 0.01) << "a track plays again";
}

TEST_F(SettingsDriverTest, TheTogglesAreStoredAndComeBackAfterARestart) {
    Start();
    Run("settle");
    Run("tap ButtonSetting");
    Run("settle");
    Run("tap SettingSound");
    Run("tap SettingMusic");
    EXPECT_EQ(Picture("SettingSoundIcon"), "pictures/icon_sound_off.png");

    Start(); // the same data folder, a new run
    Run("settle");
    EXPECT_EQ(Run("get Sound")["value"], 0);
    EXPECT_EQ(Run("get Music")["value"], 0);
    EXPECT_LT(Loudness(), 1e-4) << "the new run starts silent";
    Run("tap ButtonSetting");
    Run("settle");
    EXPECT_EQ(Picture("SettingSoundIcon"), "pictures/icon_sound_off.png");
    EXPECT_EQ(Picture("SettingMusicIcon"), "pictures/icon_music_off.png");
    Run("tap SettingSound");
    EXPECT_EQ(Run("get Sound")["value"], 1);
    EXPECT_EQ(Picture("SettingSoundIcon"), "pictures/icon_sound_on.png");
}

// The click sounds under the setting as it was: switching sound off clicks, switching it on is silent.
TEST_F(SettingsDriverTest, TheSoundToggleClicksOnlyWhenItSwitchesSoundOff) {
    Start();
    ASSERT_NE(m_Game->Audio(), nullptr) << "no loopback device";
    Run("set Music 0"); // only the clicks are heard
    Run("settle");
    Run("tap ButtonSetting");
    Run("settle");
    Loudness(); // the cog's own click is over
    EXPECT_LT(Loudness(), 1e-4);
    Run("tap SettingSound");
    EXPECT_EQ(Run("get Sound")["value"], 0);
    EXPECT_GT(Loudness(), 1e-3) << "switching off clicks";
    Run("wait 1");
    Loudness();
    Run("tap SettingSound");
    EXPECT_EQ(Run("get Sound")["value"], 1);
    EXPECT_LT(Loudness(), 1e-4) << "switching on is silent";
}

TEST_F(SettingsDriverTest, HomeConfirmedInALevelEndsItAsLostAndNoKeepsPlaying) {
    Start();
    Run("settle");
    Run("tap ButtonSetting");
    Run("settle");
    Run("tap SettingHome");
    Run("settle");
    EXPECT_EQ(Popups(), json::array({"QuitConfirm"}));
    Run("tap QuitNo");
    Run("settle");
    json state = Run("state");
    EXPECT_EQ(state["popups"], json::array());
    EXPECT_TRUE(state["result"].is_null());
    EXPECT_TRUE(state["ready"].get<bool>());

    Run("back");
    Run("settle");
    Run("tap SettingHome");
    Run("settle");
    Run("tap QuitYes");
    Run("settle");
    state = Run("state");
    EXPECT_EQ(state["scene"], "PlayScene") << "the results lead on, not the settings";
    EXPECT_EQ(state["result"], "lost");
    EXPECT_EQ(state["popups"], json::array({"PanelResult"}));
    EXPECT_EQ(Run("get LevelScore1")["value"], nullptr) << "a level left stores nothing";
}

TEST_F(SettingsDriverTest, OnTheMapMusicOffSilencesItAndHomeConfirmedOnlyClosesTheConfirmation) {
    Start(0);
    Run("settle"); // the boot screen has started the map's music
    Run("set Sound 0");
    wc::SwitchScene(m_Game->World(), "ProgMap", wc::SwitchMode::OnlyScene);
    Run("settle");
    ASSERT_EQ(Run("state")["scene"], "ProgMap");
    EXPECT_GT(Loudness(), 0.01) << "the map's music plays";
    Run("tap ButtonSetting");
    Run("settle");
    Run("tap SettingMusic");
    EXPECT_LT(Loudness(), 1e-4);

    // There is no level to leave on the map: Yes closes the confirmation, and the map stays.
    Run("tap SettingHome");
    Run("settle");
    EXPECT_EQ(Popups(), json::array({"QuitConfirm"}));
    Run("tap QuitYes");
    Run("settle");
    const json state = Run("state");
    EXPECT_EQ(state["scene"], "ProgMap");
    EXPECT_EQ(state["popups"], json::array());
    const auto& controls = state["controls"];
    EXPECT_NE(std::find(controls.begin(), controls.end(), "Level1"), controls.end()) << "the map takes taps again";
}

TEST_F(SettingsDriverTest, TheCreditsNameTheTeamAndCloseAgain) {
    Start();
    Run("settle");
    Run("tap ButtonSetting");
    Run("settle");
    Run("tap SettingCredits");
    Run("settle");
    const json state = Run("state");
    EXPECT_EQ(state["popups"], json::array({"Credits"}));
    const auto& texts = state["texts"];
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Made by the Wobblecrest team"), texts.end()) << texts.dump();
    Run("tap CreditsOk");
    Run("settle");
    EXPECT_EQ(Popups(), json::array());
}

TEST_F(SettingsDriverTest, BothRateButtonsOpenTheStorePageAndNoteIt) {
    Start();
    Run("settle");
    EXPECT_EQ(Run("get key_open_rate")["value"], nullptr);
    Run("tap ButtonSetting");
    Run("settle");
    Run("tap SettingRate");
    EXPECT_EQ(*m_Opened, std::vector<std::string>{STORE_PAGE});
    EXPECT_EQ(Run("get key_open_rate")["value"], 1);
    Run("tap SettingClose");
    Run("settle");

    // The display's rate-us popup, which a control of the scene opens.
    m_Opened->clear();
    Run("set key_open_rate 0");
    wc::GameManager* gm = wc::GameManager::Instance();
    ASSERT_TRUE(gm && gm->UIIngameInstance());
    gm->UIIngameInstance()->ShowRateUs();
    Run("settle");
    EXPECT_EQ(Popups(), json::array({"PanelRateUs"}));
    Run("tap RateNow");
    EXPECT_EQ(*m_Opened, std::vector<std::string>{STORE_PAGE});
    EXPECT_EQ(Run("get key_open_rate")["value"], 1);
}

TEST_F(SettingsDriverTest, WithNoStorePageSetRateOpensNothing) {
    std::ofstream(m_Dir / "config.json") << "{}";
    Start();
    Run("settle");
    Run("tap ButtonSetting");
    Run("settle");
    Run("tap SettingRate");
    EXPECT_TRUE(m_Opened->empty());
    EXPECT_EQ(Run("get key_open_rate")["value"], 1) << "the player went to rate all the same";
}

} // namespace
