#pragma once
// A screen area that turns one drag into one of four direction events: up, down, left or right, by the longer side
// of the drag (a tie, and a drag that went nowhere, count as sideways). The events are bound in the scene.
#include "engine/ui/control.h"

#include <functional>
#include <glm/vec2.hpp>

namespace wc {

class UIDragSensor : public engine::Control {
public:
    using Event = std::function<void()>;

    // A press that ends where it began, or nearly, is a tap and fires nothing.
    static constexpr float TAP_PIXELS = 10;

    void OnPointerDown(glm::vec2 point) override { OnBeginDrag(point); }
    void OnPointerUp(glm::vec2 point) override;

    // Remembers where the drag began; from now on the area lets the pointer through to what lies under it.
    void OnBeginDrag(glm::vec2 point);
    // Fires exactly one of the four events for the drag that ended.
    void OnEndDrag(glm::vec2 point);

    // Each fires its event, when one is bound.
    void OnDrapUp() { Fire(onDragUp); }
    void OnDragDown() { Fire(onDragDown); }
    void OnDragLeft() { Fire(onDragLeft); }
    void OnDrapRight() { Fire(onDragRight); }

    // Which event a drag of `d` screen pixels (y growing upwards) fires.
    enum class Direction { Up, Down, Left, Right };
    static Direction DirectionOf(glm::vec2 d);

    Event onDragUp, onDragDown, onDragLeft, onDragRight;
    // Where the drag began, in screen pixels with y growing upwards.
    glm::vec2 m_startPos{0};

private:
    glm::vec2 ScreenPoint() const;
    static void Fire(const Event& event) {
        if (event) event();
    }
};

} // namespace wc
