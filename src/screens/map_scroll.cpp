/*
 * Turns finger movement into a scroll offset, and the offset into positions. MapDragArea passes
 * pointer events to ScrollPanel, which holds the scroll, its limits and its speed, and whose
 * Update measures the fling or runs the glide. In LateUpdate, WorldMapRoot and ProgMapCameraFollow
 * work from the start place taken in Awake, the camera with the sign reversed, so no error builds
 * up between frames.
 */
#include "screens/map_scroll.h"

#include "engine/camera.h"
#include "engine/world.h"

#include <algorithm>
#include <cmath>

namespace wc {

namespace {
constexpr float PIXELS_PER_UNIT = 100; // the map's scale: design pixels per world unit
}

void ScrollPanel::Update(float deltaTime) {
    if (m_Dragging) {
        // The fling's speed follows the finger's, smoothed over the last few frames.
        if (deltaTime > 0) {
            const float speed = m_DragMoved / deltaTime;
            // A 0.02 s frame closes 0.2 of the gap: with the finger at 1000 pixels a second, the
            // speed goes from 0 to 200. The cap at 1 keeps a long frame from overshooting, and a
            // finger held still lets the speed die away.
            m_Velocity += (speed - m_Velocity) * std::min(1.f, deltaTime * SPEED_FOLLOW);
        }
        m_DragMoved = 0;
        return;
    }
    if (m_Velocity == 0) return;
    // The power of deltaTime makes the slowing independent of the frame rate: 1000 falls to 135
    // after one second, however many steps that took.
    m_Velocity *= std::pow(DECELERATION_RATE, deltaTime);
    if (std::abs(m_Velocity) < STOP_SPEED) m_Velocity = 0;
    const float y = m_AnchoredPosition.y + m_Velocity * deltaTime;
    m_AnchoredPosition.y = Held(y);
    if (m_AnchoredPosition.y != y) m_Velocity = 0; // an end of the map stops the glide
}

void ScrollPanel::OnPointerDown(glm::vec2 point) {
    m_Dragging = true;
    m_Velocity = 0;
    m_DragMoved = 0;
    m_LastPointerY = point.y;
}

void ScrollPanel::OnDrag(glm::vec2 point) {
    if (!m_Dragging) return;
    // The map follows the finger: lifting it up shows what lies lower down.
    const float moved = (point.y - m_LastPointerY) * PIXELS_PER_UNIT;
    m_LastPointerY = point.y;
    const float y = m_AnchoredPosition.y + moved;
    m_AnchoredPosition.y = Held(y);
    // Only movement the limits let through counts: from -30 with the highest at 0, a drag of 50
    // adds 30.
    m_DragMoved += m_AnchoredPosition.y - (y - moved);
}

void ScrollPanel::OnPointerUp(glm::vec2 point) {
    // Must come before the flag is cleared, as OnDrag does nothing once m_Dragging is false.
    OnDrag(point);
    m_Dragging = false;
}

void ScrollPanel::SetAnchoredPosition(glm::vec2 position) {
    m_AnchoredPosition = {position.x, Held(position.y)};
    m_Velocity = 0;
}

void ScrollPanel::SetLimits(float lowest, float highest) {
    // Sorting the bounds keeps std::clamp's rule that the lower is not above the upper.
    m_Lowest = std::min(lowest, highest);
    m_Highest = std::max(lowest, highest);
    m_AnchoredPosition.y = Held(m_AnchoredPosition.y);
}

float ScrollPanel::Held(float y) const {
    return std::clamp(y, m_Lowest, m_Highest);
}

// The view is centred on the origin, not on the camera, whose own movement would otherwise count
// as the finger's.
glm::vec2 MapDragArea::ScreenPoint() const {
    engine::World& world = GetWorld();
    const engine::Camera* camera = world.MainCamera();
    const engine::View view =
        engine::MakeView(world.ScreenSize(), {0, 0}, camera ? camera->m_HalfHeight : engine::DESIGN_HALF_HEIGHT);
    return glm::vec2(view.ScreenToWorld(world.GetInput().PointerScreen()));
}

void MapDragArea::OnPointerDown(glm::vec2 /*point*/) {
    if (ScrollPanel* panel = m_Panel.Get()) panel->OnPointerDown(ScreenPoint());
}

void MapDragArea::OnDrag(glm::vec2 /*point*/) {
    if (ScrollPanel* panel = m_Panel.Get()) panel->OnDrag(ScreenPoint());
}

void MapDragArea::OnPointerUp(glm::vec2 /*point*/) {
    if (ScrollPanel* panel = m_Panel.Get()) panel->OnPointerUp(ScreenPoint());
}

void WorldMapRoot::Awake() {
    m_RootPos = glm::vec2(Object().LocalPosition()) * PIXELS_PER_UNIT;
}

void WorldMapRoot::LateUpdate(float /*deltaTime*/) {
    const ScrollPanel* panel = m_PanelRect.Get();
    if (!panel) return;
    const glm::vec2 anchored = m_RootPos + panel->AnchoredPosition() + glm::vec2(0, ScrollPanel::PANEL_OFFSET);
    const glm::vec3 at = Object().LocalPosition();
    Object().SetLocalPosition({anchored.x / PIXELS_PER_UNIT, anchored.y / PIXELS_PER_UNIT, at.z});
}

void ProgMapCameraFollow::Awake() {
    m_RootPos = Object().Position();
}

void ProgMapCameraFollow::LateUpdate(float /*deltaTime*/) {
    Follow();
}

void ProgMapCameraFollow::Follow() {
    const ScrollPanel* panel = m_PanelRect.Get();
    if (!panel) return;
    const glm::vec2 p = panel->AnchoredPosition() + glm::vec2(0, ScrollPanel::PANEL_OFFSET);
    // An anchored y of -1959.99988 becomes -1000 with the offset, which puts the camera 10 units
    // above its start.
    glm::vec3 at = m_RootPos - glm::vec3(p.x / PIXELS_PER_UNIT, p.y / PIXELS_PER_UNIT, 0);
    at.y = std::max(at.y, LOWEST_Y);
    Object().SetPosition(at);
}

} // namespace wc
