/*
 * Builds one game and its driver per run, takes the running game to the map through driver
 * commands, and looks names up in replies and loaded scenes.
 */
#include "tests/driver/map_fixture.h"

#include "core/game_manager.h"
#include "engine/clock.h"
#include "engine/world.h"
#include "screens/map_controller.h"
#include "screens/scene_switch.h"

#include <algorithm>
#include <fstream>

namespace wc::test {

namespace {

constexpr glm::ivec2 SCREEN{540, 960};
constexpr const char* APP_FOLDER = "wobblecrest-dev";

} // namespace

void MapFixture::BootGame(const char* now, const std::optional<nlohmann::json>& config) {
    StopGame(); // the run's static instances end before the next run makes its own
    RunOptions options;
    options.dataDir = m_Dir / "data";
    options.seed = m_Seed;
    // Without a config the option stays unset here, even if an earlier run left its config.json in
    // the folder.
    if (config) {
        options.config = m_Dir / "config.json";
        std::ofstream(*options.config) << config->dump();
    }
    ResolveRunOptions(options, APP_FOLDER);
    m_Game = std::make_unique<Game>(options, true, m_Argv0);
    m_Driver = std::make_unique<Driver>(*m_Game, SCREEN, engine::ParseIsoTime(now).value());
    m_Game->Boot();
}

void MapFixture::StopGame() {
    // The driver was built on *m_Game, so it goes first; with no run both resets do nothing.
    m_Driver.reset();
    m_Game.reset();
}

UIProgMap& MapFixture::EnterMap(const char* scene) {
    SwitchScene(m_Game->World(), scene, SwitchMode::OnlyScene);
    Run("settle"); // through the loading overlay
    // Asked for only after the settle, since the map registers while the scene loads.
    UIProgMap* map = GameManager::Instance()->UIProgMapInstance();
    EXPECT_NE(map, nullptr);
    map->UnlockAfterSeconds(0);
    Run("settle");
    return *map;
}

bool MapFixture::Has(const nlohmann::json& list, const std::string& name) {
    // An empty or null list gives false.
    return std::find(list.begin(), list.end(), name) != list.end();
}

engine::GameObject* MapFixture::Object(const std::string& name) {
    for (engine::Scene* scene : m_Game->World().LoadedScenes())
        for (const auto& root : scene->Roots())
            if (engine::GameObject* o = root->FindInSubtree(name)) return o;
    return nullptr;
}

} // namespace wc::test
