/*
 * Turns queued input events into per-frame flags and calls on the controls under the pointer.
 * `Dispatch` runs once for each batch: it clears what the last one reported, then plays the events
 * in order. A press picks one control, which then gets the drags and the release wherever the
 * pointer goes. The query methods read what the last `Dispatch` left behind.
 */
#include "engine/input.h"

#include "engine/camera.h"
#include "engine/ui/control.h"
#include "engine/world.h"

#include <algorithm>

namespace wc::engine {

namespace {

struct Views {
    View world, canvas;
};

Views ViewsOf(World& world) {
    const Camera* camera = world.MainCamera();
    const View w = camera ? camera->ViewFor(world.ScreenSize()) : MakeView(world.ScreenSize(), {0, 0});
    // The canvas view keeps its centre at the origin and takes only the half height from the
    // camera, so a moving camera does not shift what lies on a canvas.
    return {w, MakeView(world.ScreenSize(), {0, 0}, camera ? camera->m_HalfHeight : DESIGN_HALF_HEIGHT)};
}

glm::vec2 PointIn(const Control& c, const Views& v, glm::vec2 screen) {
    return glm::vec2(c.OnCanvas() ? v.canvas.ScreenToWorld(screen) : v.world.ScreenToWorld(screen));
}

Control* TopAt(World& world, const Views& views, glm::vec2 screen) {
    Control* best = nullptr;
    DrawKey bestKey;
    for (Control* c : world.Controls()) {
        if (!c->IsActive() || !c->Contains(PointIn(*c, views, screen))) continue;
        const DrawKey key = c->Key();
        // Uses the drawing order, so the control painted last, the one the player sees on top,
        // wins. On equal keys the first one found stays.
        if (!best || bestKey < key) {
            best = c;
            bestKey = key;
        }
    }
    return best;
}

} // namespace

Control* Input::TopControlAt(World& world, glm::vec2 screen) {
    return TopAt(world, ViewsOf(world), screen);
}

void Input::Forget(const Control* control) {
    // Without this a drag or release would still be sent to a control that has gone.
    if (m_Pressed == control) m_Pressed = nullptr;
}

void Input::Dispatch(World& world) {
    // These last for one call, so they are cleared even when no event is waiting. `m_Held`,
    // `m_Pressed` and `m_Screen` carry over.
    m_Down = m_Up = m_Back = m_FocusGained = false;
    m_Text.clear();
    m_KeysDown.clear();
    m_KeysUp.clear();
    m_ButtonsUp.fill(false);
    m_World = &world;
    if (m_Queue.empty()) return; // an idle pointer costs nothing
    // Events queued by a handler during the loop land in the emptied `m_Queue` and wait for the
    // next call.
    m_Now.swap(m_Queue);
    const Views views = ViewsOf(world);
    for (const InputEvent& e : m_Now) {
        switch (e.kind) {
        case InputEvent::Kind::Back:
            m_Back = true;
            break;
        case InputEvent::Kind::Focus:
            m_FocusGained = true;
            break;
        case InputEvent::Kind::Text:
            m_Text += e.text;
            break;
        // Any phase but `Up` counts as the key going down.
        case InputEvent::Kind::Key:
            (e.phase == PointerPhase::Up ? m_KeysUp : m_KeysDown).push_back(e.text);
            break;
        case InputEvent::Kind::Button:
            if (e.phase == PointerPhase::Up) {
                m_ButtonsUp[std::size_t(e.button)] = true;
                m_ButtonsUpAt[std::size_t(e.button)] = e.screen;
            }
            break;
        case InputEvent::Kind::Pointer:
            m_Screen = e.screen;
            if (e.phase == PointerPhase::Down) {
                m_Down = m_Held = true;
                m_Pressed = TopAt(world, views, e.screen);
                if (m_Pressed) m_Pressed->OnPointerDown(PointIn(*m_Pressed, views, e.screen));
            } else if (e.phase == PointerPhase::Move) {
                // The pointer may have left the control by now; the drag still goes to the one
                // pressed.
                if (m_Pressed) m_Pressed->OnDrag(PointIn(*m_Pressed, views, e.screen));
            } else {
                m_Up = true;
                m_Held = false;
                // Cleared before the handlers run, so they already find the press over.
                if (Control* pressed = std::exchange(m_Pressed, nullptr)) {
                    pressed->OnPointerUp(PointIn(*pressed, views, e.screen));
                    // A click needs the release on the same control: pressing A and letting go
                    // over B gives A its `OnPointerUp` but no click.
                    if (TopAt(world, views, e.screen) == pressed) pressed->OnClick();
                }
            }
            break;
        }
    }
    m_Now.clear();
}

glm::vec3 Input::PointerWorld() const {
    // The view is worked out afresh, so a camera moved since the last `Dispatch` counts. Before
    // the first one the answer is zero.
    return m_World ? ViewsOf(*m_World).world.ScreenToWorld(m_Screen) : glm::vec3(0);
}

bool Input::KeyPressed(std::string_view key) const {
    return std::ranges::find(m_KeysDown, key) != m_KeysDown.end();
}

bool Input::KeyReleased(std::string_view key) const {
    return std::ranges::find(m_KeysUp, key) != m_KeysUp.end();
}

bool Input::IsPointerOverControl() const {
    if (!m_World) return false;
    const Control* over = TopAt(*m_World, ViewsOf(*m_World), m_Screen);
    // Only the topmost control decides: one that does not block hides a blocking one beneath it.
    return over && over->m_BlocksPointer;
}

} // namespace wc::engine
