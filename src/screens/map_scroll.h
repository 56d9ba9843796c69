#pragma once
// How the map scrolls. `ScrollPanel` is the screen-wide area behind the map's buttons that a finger drags: its
// anchored position (design pixels, y up) is the scroll, following the finger while it is down and gliding on after
// a fling, slowing as a phone's lists do, and held between the map's two ends. The level buttons hand it the drags
// that begin on them.
//
// `MapDragArea` is a place that takes the pointer and hands its drags to the panel: the screen-wide area behind the
// map, and each level button.
//
// `ProgMapCameraFollow` on the map's camera turns the scroll into the camera's place each frame, late, so everything
// that stands in the world (the worlds' scenery, the buttons, the marker) scrolls with it; `WorldMapRoot` does the
// same for an object on a canvas. Both add the panel's offset of 959.99988 pixels (half the design's height), so an
// anchored y of -(y * 100) - 959.99988 puts world height y in the middle of the screen.
#include "engine/handle.h"
#include "engine/ui/control.h"

#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace wc {

class ScrollPanel : public engine::Component {
public:
    static constexpr float PANEL_OFFSET = 959.99988f;  // design pixels
    static constexpr float DECELERATION_RATE = 0.135f; // share of the speed left after a second of gliding
    static constexpr float STOP_SPEED = 1;             // design pixels a second: slower than this is at rest
    static constexpr float SPEED_FOLLOW = 10;          // how fast the fling speed follows the finger's, per second

    ScrollPanel() : engine::Component(engine::Tick::Update) {}

    void Update(float deltaTime) override;
    // A finger went down, moved or came up at `point` (canvas units, y up).
    void OnPointerDown(glm::vec2 point);
    void OnDrag(glm::vec2 point);
    void OnPointerUp(glm::vec2 point);

    // The scroll, in design pixels.
    glm::vec2 AnchoredPosition() const { return m_AnchoredPosition; }
    // Puts the scroll there at once (held between the ends) and stops any glide.
    void SetAnchoredPosition(glm::vec2 position);
    // The lowest and highest anchored y the scroll may take.
    void SetLimits(float lowest, float highest);
    float Lowest() const { return m_Lowest; }
    float Highest() const { return m_Highest; }
    // The glide's speed, design pixels a second (y up).
    float Velocity() const { return m_Velocity; }
    bool Dragging() const { return m_Dragging; }

private:
    float Held(float y) const;

    glm::vec2 m_AnchoredPosition{0};
    float m_Lowest = -1e9f, m_Highest = 1e9f;
    float m_Velocity = 0;
    bool m_Dragging = false;
    float m_LastPointerY = 0;
    float m_DragMoved = 0; // pixels moved since the last frame's update, for the fling's speed
};

// A place that takes the pointer and scrolls the map with the drags that begin on it. With `tappable` set it counts
// as something to tap while that answers true (a level button the player has reached).
class MapDragArea : public engine::Control {
public:
    MapDragArea(engine::Handle<ScrollPanel> panel, std::function<bool()> tappable = {})
        : m_Panel(std::move(panel)), m_IsTappable(std::move(tappable)) {
        m_BlocksPointer = false; // the map is no panel
    }
    bool Tappable() const override { return IsActive() && m_Interactable && m_IsTappable && m_IsTappable(); }
    void OnPointerDown(glm::vec2 point) override;
    void OnDrag(glm::vec2 point) override;
    void OnPointerUp(glm::vec2 point) override;

private:
    // The pointer in canvas units: the scroll moves the world under a finger, so its drag is read on the screen.
    glm::vec2 ScreenPoint() const;
    engine::Handle<ScrollPanel> m_Panel;
    std::function<bool()> m_IsTappable;
};

// Keeps an object on a canvas in step with the scroll: its anchored position (its local position, in design pixels
// over 100) is its start place plus the scroll.
class WorldMapRoot : public engine::Component {
public:
    explicit WorldMapRoot(engine::Handle<ScrollPanel> panel)
        : engine::Component(engine::Tick::LateUpdate), m_PanelRect(std::move(panel)) {}
    void Awake() override;
    void LateUpdate(float deltaTime) override;

    glm::vec2 m_RootPos{0}; // design pixels

private:
    engine::Handle<ScrollPanel> m_PanelRect;
};

// Puts the map's camera where the scroll says: its start place less the scroll over 100, never below y -3.3.
class ProgMapCameraFollow : public engine::Component {
public:
    static constexpr float LOWEST_Y = -3.3f;

    explicit ProgMapCameraFollow(engine::Handle<ScrollPanel> panel)
        : engine::Component(engine::Tick::LateUpdate), m_PanelRect(std::move(panel)) {}
    void Awake() override;
    void LateUpdate(float deltaTime) override;
    // Moves the camera now, as the late step would.
    void Follow();

    glm::vec3 m_RootPos{0};

private:
    engine::Handle<ScrollPanel> m_PanelRect;
};

} // namespace wc
