/*
 * Once a frame, late, compares each world's middle with the camera's height and switches its
 * Background child on or off; a world without that child is passed over.
 */
#include "screens/map_scenery_cull.h"

#include "engine/camera.h"
#include "engine/world.h"
#include "screens/map_controller.h"

#include <cmath>

namespace wc {

void MapSceneryCull::LateUpdate(float /*deltaTime*/) {
    Cull();
}

void MapSceneryCull::Cull() {
    engine::GameObject* worlds = m_Worlds.Get();
    const engine::Camera* camera = GetWorld().MainCamera();
    if (!worlds || !camera) return;
    constexpr float WORLD_UNITS = UIProgMap::WORLD_PIXELS / UIProgMap::PIXELS_PER_UNIT;
    const engine::View view = camera->ViewFor(GetWorld().ScreenSize());
    // Half the view plus half a world is the distance at which the two just touch. With halves of
    // 10 and 10, MARGIN makes the reach 24.
    const float reach = view.halfExtents.y + WORLD_UNITS / 2 + MARGIN;
    const float cameraY = camera->Object().Position().y;
    for (const auto& world : worlds->Children()) {
        engine::GameObject* scenery = world->FindChild("Background");
        if (!scenery) continue;
        const float middle = world->Position().y + WORLD_UNITS / 2;
        const bool near = std::abs(middle - cameraY) < reach;
        if (scenery->ActiveSelf() != near) scenery->SetActive(near);
    }
}

} // namespace wc
