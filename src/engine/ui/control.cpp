/*
 * Keeps a control listed with its world while it is enabled, so that pointer input can find it,
 * and answers what hit testing asks: whether a point is inside, how high the control lies and
 * which pixel its centre has. Being under a canvas changes the layer and the view used.
 */
#include "engine/ui/control.h"

#include "engine/camera.h"
#include "engine/drawable.h"
#include "engine/world.h"

#include <cmath>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/mat4x4.hpp>

namespace wc::engine {

void Control::OnEnable() {
    GetWorld().RegisterControl(this);
}
void Control::OnDisable() {
    GetWorld().UnregisterControl(this);
    GetWorld().GetInput().Forget(this);
}
void Control::OnDestroy() {
    GetWorld().UnregisterControl(this);
    GetWorld().GetInput().Forget(this);
}

bool Control::Contains(glm::vec2 point) const {
    const glm::mat4 inverse = glm::inverse(Object().WorldMatrix());
    // The point takes the object's own z before going through the inverse matrix, so turned and
    // scaled controls are tested in local units: a width of 2 accepts local x from -1 to 1, edges
    // included.
    const glm::vec4 local = inverse * glm::vec4(point, Object().Position().z, 1);
    return std::abs(local.x) <= m_Size.x / 2 && std::abs(local.y) <= m_Size.y / 2;
}

bool Control::OnCanvas() const {
    return Object().GetComponentInParent<Canvas>() != nullptr;
}

DrawKey Control::Key() const {
    if (const auto* d = Object().GetComponent<Drawable>()) return d->Key();
    // The same layers as drawn controls, so a bare shield on a popup's canvas lies over a drawn button below it.
    const Canvas* canvas = Object().GetComponentInParent<Canvas>();
    return {canvas ? DrawKey::CanvasLayer(canvas->m_SortingOrder) : 0, 0, Object().Position().z, CreationOrder()};
}

glm::vec2 ScreenCentre(const World& world, const Control& control) {
    const Camera* camera = world.MainCamera();
    const glm::ivec2 size = world.ScreenSize();
    const View view = control.OnCanvas() || !camera
                          ? MakeView(size, {0, 0}, camera ? camera->m_HalfHeight : DESIGN_HALF_HEIGHT)
                          : camera->ViewFor(size);
    return view.WorldToScreen(control.Object().Position());
}

} // namespace wc::engine
