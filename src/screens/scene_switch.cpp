/*
 * Writes both scene names into the shared `Refrigerator` before it asks for the loading scene; the
 * previous name is empty when no scene is active.
 */
#include "screens/scene_switch.h"

#include "core/refrigerator.h"

namespace wc {

void SwitchScene(engine::World& world, const std::string& next, SwitchMode mode) {
    Refrigerator& fridge = Refrigerator::Instance();
    const engine::Scene* active = world.ActiveScene();
    fridge.SetPreviousScene(active ? active->Name() : std::string());
    fridge.SetNextScene(next);
    world.LoadScene(LOADING_SCENE, mode == SwitchMode::OnTop ? engine::LoadMode::Additive : engine::LoadMode::Single);
}

} // namespace wc
