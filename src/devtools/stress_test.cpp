#include "devtools/stress_test.h"

#include "board/board.h"
#include "core/game_manager.h"
#include "core/refrigerator.h"
#include "engine/world.h"
#include "screens/map_controller.h"
#include "screens/scene_switch.h"

#include <spdlog/spdlog.h>

namespace wc {

namespace {

constexpr const char* PLAY_SCENE = "PlayScene";
constexpr const char* MAP_SCENE = "ProgMap";

// Whether a board or map has started and is not on its way out.
bool Running(const engine::Component* component) {
    return component && component->HasStarted() && !component->Object().IsDestroyed();
}

} // namespace

void StressTest(GameManager& manager) {
    manager.IsStressTest = true;
    manager.StressTestLevel = 1;
    Refrigerator::Instance().SetLevelToPlay(1);
    engine::GameObject& runLong = manager.Object();
    if (!runLong.GetComponent<StressTestWalker>()) runLong.AddComponent<StressTestWalker>();
    SwitchScene(manager.GetWorld(), PLAY_SCENE, SwitchMode::OnTop);
}

engine::Routine StressTest(Board& board) {
    engine::World& world = board.GetWorld();
    spdlog::info("Level: {}", Refrigerator::Instance().LevelToPlay());
    co_await engine::WaitSeconds{STRESS_TEST_STEP_SECONDS}; // the level plays on by itself meanwhile
    SwitchScene(world, MAP_SCENE, SwitchMode::OnlyScene);
}

engine::Routine StressTest(UIProgMap& map) {
    engine::World& world = map.GetWorld();
    co_await engine::WaitSeconds{STRESS_TEST_STEP_SECONDS};
    GameManager* manager = GameManager::Instance();
    if (!manager) co_return;
    ++manager->StressTestLevel;
    // Past the last level there is no file: the board deals a random board and the walk goes on.
    Refrigerator::Instance().SetLevelToPlay(manager->StressTestLevel);
    SwitchScene(world, PLAY_SCENE, SwitchMode::OnTop);
}

void StressTestWalker::Update(float /*deltaTime*/) {
    const GameManager* manager = GameManager::Instance();
    if (!manager || !manager->IsStressTest || m_Stepping.Get()) return;
    engine::World& world = GetWorld();
    if (Board* board = manager->BoardInstance(); Running(board)) {
        m_Stepping = board->Object().Self();
        world.StartRoutine(board->Object(), StressTest(*board));
    } else if (UIProgMap* map = manager->UIProgMapInstance();
               Running(map) && !map->IsEvent() && map->Object().GetScene().Name() == MAP_SCENE) {
        m_Stepping = map->Object().Self();
        world.StartRoutine(map->Object(), StressTest(*map));
    }
}

} // namespace wc
