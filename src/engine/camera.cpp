/*
 * Maps between world units, y up, and window pixels, y down, with one scale for both axes.
 * MakeView works out that scale; ViewFor calls it with the object's current position, so a View
 * does not follow later moves.
 */
#include "engine/camera.h"

#include "engine/world.h"

#include <algorithm>

namespace wc::engine {

glm::vec2 View::WorldToScreen(glm::vec3 world) const {
    return {float(output.x) / 2 + (world.x - centre.x) * pixelsPerUnit,
            float(output.y) / 2 - (world.y - centre.y) * pixelsPerUnit};
}

glm::vec3 View::ScreenToWorld(glm::vec2 screen) const {
    return {centre.x + (screen.x - float(output.x) / 2) / pixelsPerUnit,
            centre.y - (screen.y - float(output.y) / 2) / pixelsPerUnit, 0};
}

View MakeView(glm::ivec2 output, glm::vec2 centre, float designHalfHeight) {
    View v;
    v.centre = centre;
    // The scale is a divisor below and in ScreenToWorld, so a zero-sized window counts as 1 by 1.
    v.output = glm::max(output, glm::ivec2(1));
    const float designHalfWidth = designHalfHeight * DESIGN_HALF_WIDTH / DESIGN_HALF_HEIGHT;
    const float w = float(v.output.x), h = float(v.output.y);
    // Fit the design area: the tighter of the two directions sets the scale.
    v.pixelsPerUnit = std::min(w / (2 * designHalfWidth), h / (2 * designHalfHeight));
    v.halfExtents = {w / 2 / v.pixelsPerUnit, h / 2 / v.pixelsPerUnit};
    // At the default height a 1920 by 1080 window gets the scale min(177.8, 56.25) = 56.25, so the
    // content is 607.5 wide and starts at x 656.25.
    const float contentWidth = std::min(w, 2 * designHalfWidth * v.pixelsPerUnit); // wider windows: side bars
    v.content = {(w - contentWidth) / 2, 0, contentWidth, h};
    return v;
}

void Camera::OnEnable() {
    GetWorld().RegisterCamera(this);
}
void Camera::OnDisable() {
    GetWorld().UnregisterCamera(this);
}

View Camera::ViewFor(glm::ivec2 output) const {
    const glm::vec3 p = Object().Position();
    return MakeView(output, {p.x, p.y}, m_HalfHeight);
}

} // namespace wc::engine
