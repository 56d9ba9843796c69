#include "scenes/game.h"

#include "core/global_config.h"
#include "scenes/test_scene.h"

#include <spdlog/spdlog.h>

namespace wc {

namespace {
constexpr const char* SETTINGS_FILE = "settings.db";
constexpr const char* IN_MEMORY = ":memory:"; // SQLite's store that lives only as long as the run
} // namespace

Game::Game(const RunOptions& options, bool headless, const char* argv0) : m_Options(options) {
    m_Content = std::make_unique<platform::Content>(m_Options.contentDir, m_Options.levels, argv0);
    m_Settings = platform::SettingsStore::Open(m_Options.dataDir / SETTINGS_FILE);
    if (!m_Settings) {
        // The player's file stays as it is; this run plays on without keeping anything.
        spdlog::error("playing without saving: the settings store in {} cannot be used", m_Options.dataDir.string());
        m_Settings = platform::SettingsStore::Open(IN_MEMORY);
    }
    m_World = std::make_unique<engine::World>(engine::World::Options{m_Options.seed, headless});
    if (m_Options.config) GlobalConfig::LoadSettings(*m_Options.config); // after the world: they end with it
    RegisterTestScene(*m_World);
}

Game::~Game() {
    m_World.reset(); // the scenes end before the store and the content they read
}

void Game::Boot() {
    m_World->LoadScene(FIRST_SCENE);
}

} // namespace wc
