#pragma once
// Something on screen that takes the pointer: a button, a level button, a panel that shields what lies under it.
//
// The input step hands each press, drag and release to the topmost active control under the pointer, judged in the
// drawing order of the control's object. A click is a press and a release on the same control. A control whose
// `m_BlocksPointer` is set also tells the board that the pointer is over a panel.
#include "engine/draw_list.h"
#include "engine/object.h"

#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace wc::engine {

class Control : public Component {
public:
    glm::vec2 m_Size{1, 1};     // the hit area in local units, centred on the object
    bool m_Interactable = true; // a control that is not interactable still blocks but never clicks
    bool m_BlocksPointer = true;
    std::function<void()> m_OnClick;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Whether a point in the control's space (world, or canvas units on a canvas) lies in its hit area.
    bool Contains(glm::vec2 point) const;
    // Whether a tap on it does something now.
    virtual bool Tappable() const { return IsActive() && m_Interactable && bool(m_OnClick); }
    // Its place in the drawing order: the topmost control takes the pointer.
    DrawKey Key() const;
    bool OnCanvas() const;

    virtual void OnPointerDown(glm::vec2 /*point*/) {}
    virtual void OnDrag(glm::vec2 /*point*/) {}
    virtual void OnPointerUp(glm::vec2 /*point*/) {}
    // A press and a release on this control.
    virtual void OnClick() {
        if (m_Interactable && m_OnClick) m_OnClick();
    }
};

class World;

// The window pixel at the centre of `control`, as a finger would tap it.
glm::vec2 ScreenCentre(const World& world, const Control& control);

} // namespace wc::engine
