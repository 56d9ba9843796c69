/*
 * Measures a press from where it began to where it ended and fires the event of the direction it
 * went, unless it was short enough to be a tap.
 */
#include "screens/ui_drag_sensor.h"

#include "engine/world.h"

#include <cmath>

namespace wc {

glm::vec2 UIDragSensor::ScreenPoint() const {
    // The window counts pixels downwards; a drag reads with y growing upwards.
    const glm::vec2 p = GetWorld().GetInput().PointerScreen();
    // On a screen 800 pixels high, a pointer at y 100 reads as 700.
    return {p.x, float(GetWorld().ScreenSize().y) - p.y};
}

void UIDragSensor::OnBeginDrag(glm::vec2) {
    m_startPos = ScreenPoint();
    // Nothing in this class turns blocking on again after the first press.
    m_BlocksPointer = false;
}

void UIDragSensor::OnPointerUp(glm::vec2 point) {
    const glm::vec2 d = ScreenPoint() - m_startPos;
    // Both sides must be short for a tap: (4, 12) still counts as a drag, and goes up.
    if (std::abs(d.x) < TAP_PIXELS && std::abs(d.y) < TAP_PIXELS) return;
    OnEndDrag(point);
}

void UIDragSensor::OnEndDrag(glm::vec2) {
    switch (DirectionOf(ScreenPoint() - m_startPos)) {
    case Direction::Up:
        OnDrapUp();
        break;
    case Direction::Down:
        OnDragDown();
        break;
    case Direction::Left:
        OnDragLeft();
        break;
    case Direction::Right:
        OnDrapRight();
        break;
    }
}

UIDragSensor::Direction UIDragSensor::DirectionOf(glm::vec2 d) {
    if (std::abs(d.y) > std::abs(d.x)) return d.y > 0 ? Direction::Up : Direction::Down;
    return d.x > 0 ? Direction::Right : Direction::Left;
}

} // namespace wc
