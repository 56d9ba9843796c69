#pragma once
// One run of the game with everything it stands on: the world, the content, the player's settings store and the
// service settings, and every scene registered by name. The player's program puts it in a window; the test driver
// runs it headless.
#include "engine/world.h"
#include "platform/audio.h"
#include "platform/content.h"
#include "platform/settings_store.h"
#include "platform/url_opener.h"
#include "scenes/run_options.h"
#include "services/online_link.h"

#include <memory>
#include <string>

namespace wc {

class Game {
public:
    Game(const RunOptions& options, bool headless, const char* argv0);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    engine::World& World() { return *m_World; }
    platform::Content& Content() { return *m_Content; }
    platform::SettingsStore& Settings() { return *m_Settings; }
    // The sound output: the machine's in a window, a loopback mix headless; null when there is none.
    platform::AudioDevice* Audio() { return m_Audio.get(); }
    const RunOptions& Options() const { return m_Options; }
    // What opens web pages (the store page): the desktop's browser in a window, the log headless.
    platform::UrlOpener& Urls() { return *m_Urls; }
    // Opens web pages with `opener` from now on (a test's, say).
    void UseUrlOpener(std::unique_ptr<platform::UrlOpener> opener);
    // The run's link to the game's server (offline without a server address).
    OnlineLink& Online() { return *m_Online; }
    // Loads the boot scene with the run-long objects and the boot screen, or, given a level, the play scene after it.
    void Boot();

    static constexpr const char* FIRST_SCENE = "FirstScene";

private:
    RunOptions m_Options;
    std::unique_ptr<platform::Content> m_Content;
    std::unique_ptr<platform::SettingsStore> m_Settings;
    std::unique_ptr<platform::AudioDevice> m_Audio;
    std::unique_ptr<platform::UrlOpener> m_Urls;
    std::unique_ptr<OnlineLink> m_Online; // outlives the world, whose components hold its tickets
    std::unique_ptr<engine::World> m_World;
};

} // namespace wc
