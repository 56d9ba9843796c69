// The sound service, heard through a loopback device: cues under the "Sound" setting, music at 0.8 under "Music",
// the blast's pitch ramp, the landing throttle and the fades.
#include "core/event_manager.h"
#include "core/game_manager.h"
#include "core/sound_manager.h"
#include "platform/audio.h"
#include "platform/content.h"
#include "platform/settings_store.h"
#include "tests/core/core_test_support.h"
#include "tests/support/tone_wav.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <numbers>
#include <string>
#include <unistd.h>
#include <vector>

namespace wc {
namespace {

namespace fs = std::filesystem;
constexpr int RATE = 48'000;

class SoundTest : public testing::RunTest {
protected:
    SoundTest() {
        fs::create_directories(m_Dir / "sounds");
        for (const char* name : {"button_click", "candy_drop_down", "candy_blast", "music_map", "music_play_1",
                                 "music_play_2", "music_play_3", "win_jingle"})
            std::ofstream(m_Dir / "sounds" / (std::string(name) + ".ogg"), std::ios::binary)
                << testing::ToneWav(2, RATE);
        m_Content = std::make_unique<platform::Content>(m_Dir, std::nullopt, "sound_test");
        m_Device = platform::AudioDevice::OpenLoopback(RATE);
    }
    ~SoundTest() override {
        std::error_code ignored;
        fs::remove_all(m_Dir, ignored);
    }
    SoundManager& Boot() {
        Load("FirstScene", [this](engine::World& w, engine::Scene&) {
            // The bus rides on the manager's run-long object, so that it outlives the boot scene.
            engine::GameObject& manager = w.CreateObject("GameManager");
            manager.AddComponent<GameManager>(*m_Store, *m_Content);
            manager.AddComponent<EventManager>();
            w.CreateObject("SoundManager").AddComponent<SoundManager>(m_Device.get(), *m_Content);
        });
        return *SoundManager::Instance();
    }
    // Mixes `seconds` of sound away unheard.
    void Skip(double seconds) {
        std::vector<float> stereo(std::size_t(seconds * RATE) * 2);
        m_Device->Render(stereo);
    }
    // The loudness of the next 50 ms of the mix.
    double Rms() {
        std::vector<float> stereo(std::size_t(RATE / 20) * 2);
        m_Device->Render(stereo);
        double sum = 0;
        for (const float s : stereo)
            sum += double(s) * s;
        return std::sqrt(sum / double(stereo.size()));
    }

    fs::path m_Dir = fs::temp_directory_path() / ("wobblecrest-sound-" + std::to_string(getpid()));
    std::unique_ptr<platform::SettingsStore> m_Store = platform::SettingsStore::Open(":memory:");
    std::unique_ptr<platform::Content> m_Content;
    std::unique_ptr<platform::AudioDevice> m_Device;
};

TEST_F(SoundTest, ACueSoundsOnlyWhileSoundIsOnAndMusicPlaysAtFourFifths) {
    ASSERT_NE(m_Device, nullptr) << "no loopback device";
    SoundManager& sound = Boot();
    sound.PlayButtonClick();
    const double cue = Rms();
    EXPECT_GT(cue, 0.1);
    Rms(); // let it run on a little

    Skip(2.5); // the two seconds of the cue end
    m_Store->SetInt("Sound", 0);
    sound.PlayButtonClick();
    EXPECT_EQ(Rms(), 0) << "a cue is silent while Sound is 0";

    sound.PlayMainMenuBG();
    const double music = Rms();
    EXPECT_NEAR(music / cue, 0.8, 0.02) << "the same tone as music plays at 0.8";
    EXPECT_TRUE(sound.IsProgmapPlaying());
}

TEST_F(SoundTest, ThirtyLandingsInOneFramePlayTheLandingOnce) {
    ASSERT_NE(m_Device, nullptr);
    SoundManager& sound = Boot();
    Steps(30); // past the throttle from the start of the run
    sound.PlayCandyDropDown();
    const double once = Rms();
    Skip(2.5);
    Steps(30);
    for (int i = 0; i < 30; ++i)
        sound.PlayCandyDropDown();
    EXPECT_NEAR(Rms(), once, 1e-3);
}

TEST_F(SoundTest, FastBlastsClimbInPitchAndAPauseOfTwoSecondsResetsIt) {
    SoundManager& sound = Boot();
    Steps(3 * 60);
    std::vector<float> pitches;
    for (int i = 0; i < 5; ++i) {
        sound.PlayCandyBlast();
        pitches.push_back(sound.CandyBlastPitch());
        Steps(30);
    }
    const std::vector<float> expected{1.0f, 1.1f, 1.2f, 1.3f, 1.3f};
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(pitches[i], expected[i], 1e-5f) << i;
    Steps(2 * 60 - 30); // two seconds after the last
    sound.PlayCandyBlast();
    EXPECT_FLOAT_EQ(sound.CandyBlastPitch(), 1.0f);
}

TEST_F(SoundTest, MusicSwitchedOffGoesSilentAndBackOnPlaysANewTrackInThePlayScene) {
    SoundManager& sound = Boot();
    Load("PlayScene", [](engine::World& w, engine::Scene&) { w.CreateObject("Board"); });
    sound.PlayInGameBG();
    EXPECT_TRUE(sound.IsPlaySceneMusicPlaying());
    m_Store->SetInt("Music", 0);
    EventManager::TriggerEvent("MusicChange");
    EXPECT_EQ(sound.PlaySceneVolume(), 0);
    EXPECT_EQ(sound.ProgmapVolume(), 0);
    m_Store->SetInt("Music", 1);
    EventManager::TriggerEvent("MusicChange");
    EXPECT_FLOAT_EQ(sound.PlaySceneVolume(), 0.8f);
    EXPECT_GE(sound.PlaySceneTrack(), 0);

    // On a scene with no music of its own nothing comes back until a fade.
    Load("ProgMapEvent1", [](engine::World& w, engine::Scene&) { w.CreateObject("Map"); });
    m_Store->SetInt("Music", 0);
    EventManager::TriggerEvent("MusicChange");
    m_Store->SetInt("Music", 1);
    EventManager::TriggerEvent("MusicChange");
    EXPECT_EQ(sound.ProgmapVolume(), 0);
}

TEST_F(SoundTest, BackOnTheMapTheMapMusicRisesAndTheJingleStops) {
    SoundManager& sound = Boot();
    sound.PlayInGameBG();
    sound.PlayWinEffect(); // the jingle at 1 while the level's music fades out
    Steps(61);
    Load("ProgMap", [](engine::World& w, engine::Scene&) { w.CreateObject("Map"); });
    sound.FadeFromGameToProgMap();
    Steps(30);
    EXPECT_NEAR(sound.ProgmapVolume(), 0.4f, 0.03f);
    EXPECT_NEAR(sound.WinVolume(), 0.5f, 0.03f);
    EXPECT_EQ(sound.PlaySceneVolume(), 0) << "faded from where the level's music stood: silent";
    Steps(32);
    EXPECT_NEAR(sound.ProgmapVolume(), 0.8f, 0.02f);
    EXPECT_EQ(sound.WinVolume(), 0) << "the jingle is stopped at the end";

    // Music off and on again on the main map: the map music is back at 0.8 and playing.
    m_Store->SetInt("Music", 0);
    EventManager::TriggerEvent("MusicChange");
    EXPECT_EQ(sound.ProgmapVolume(), 0);
    m_Store->SetInt("Music", 1);
    EventManager::TriggerEvent("MusicChange");
    EXPECT_FLOAT_EQ(sound.ProgmapVolume(), 0.8f);
    EXPECT_TRUE(sound.IsProgmapPlaying());
}

TEST_F(SoundTest, AWinWithSoundOffHasNoJingleButTheMusicFadesOutInASecond) {
    SoundManager& sound = Boot();
    sound.PlayInGameBG();
    m_Store->SetInt("Sound", 0);
    sound.PlayWinEffect();
    Steps(30);
    EXPECT_NEAR(sound.PlaySceneVolume(), 0.4f, 0.03f);
    Steps(31);
    EXPECT_EQ(sound.PlaySceneVolume(), 0);
    EXPECT_EQ(sound.WinVolume(), 1) << "untouched: the jingle never played";

    // From the map to a level: the map music fades out as the level's fades in.
    sound.FadeFromProgMapToGame();
    Steps(61);
    EXPECT_EQ(sound.ProgmapVolume(), 0);
    EXPECT_NEAR(sound.PlaySceneVolume(), 0.8f, 0.02f) << "the last step's time is a frame past the second";
}

} // namespace
} // namespace wc
