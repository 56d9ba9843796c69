/*
 * Puts one camera at a stored position on start, and on awake enlarges a background when the
 * window is tall enough.
 */
#include "screens/scene_cameras.h"

#include "core/refrigerator.h"
#include "engine/world.h"

namespace wc {

void LoadingCamera::Start() {
    Object().SetPosition(Refrigerator::Instance().previousCameraPos);
}

float IngameCamera::TallScale(glm::ivec2 screen) {
    if (screen.x <= 0 || screen.y <= 0) return 1;
    const float aspect = float(screen.y) / float(screen.x);
    // 1000 by 2000 gives 2 / 1.778 = 1.125; 1080 by 1920 is below the limit and gives 1.
    return aspect > TALL_ASPECT ? aspect / DESIGN_ASPECT : 1.f;
}

void IngameCamera::Awake() {
    const float a = TallScale(GetWorld().ScreenSize());
    if (a == 1.f) return; // the scene's own size and scale stay
    if (engine::GameObject* background = m_Background.Get()) {
        const glm::vec3 own = background->LocalScale();
        background->SetLocalScale({own.x * a, own.y * a, own.z});
    }
}

} // namespace wc
