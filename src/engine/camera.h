#pragma once
// How the world meets the window.
//
// World units are 100 pixels of a 1080 by 1920 portrait design, y up. The design's 10.8 by 19.2 units always fit the
// window: a taller window shows more of the world above and below, a wider one gets side bars. `View` is that
// mapping for one window size; `Camera` is the component whose position is the centre of the view.
#include "engine/object.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace wc::engine {

constexpr float DESIGN_HALF_WIDTH = 5.4f;  // world units: 1080 design pixels / 2 / 100
constexpr float DESIGN_HALF_HEIGHT = 9.6f; // the camera's half height
constexpr float DESIGN_PIXELS_PER_UNIT = 100;

struct View {
    glm::vec2 centre{0};      // world point at the window's centre
    glm::vec2 halfExtents{0}; // world units visible from the centre to the window's edge (bars included)
    float pixelsPerUnit = 1;  // window pixels per world unit
    glm::ivec2 output{0};     // window size in pixels
    glm::vec4 content{0};     // x, y, width, height in pixels of the part that shows the game (no side bars)

    // Where a world point lands in the window (pixels from the top left).
    glm::vec2 WorldToScreen(glm::vec3 world) const;
    // The world point under a window pixel, at depth 0.
    glm::vec3 ScreenToWorld(glm::vec2 screen) const;
    // Half the visible world in units, side bars excluded.
    glm::vec2 ContentHalfExtents() const { return {content.z / 2 / pixelsPerUnit, content.w / 2 / pixelsPerUnit}; }
};

// The view of a window of `output` pixels whose design area is `designHalfHeight` units half high.
View MakeView(glm::ivec2 output, glm::vec2 centre, float designHalfHeight = DESIGN_HALF_HEIGHT);

class Camera : public Component {
public:
    float m_HalfHeight = DESIGN_HALF_HEIGHT;        // the design area's half height shown
    int m_Order = 0;                                // cameras draw in this order
    glm::vec4 m_Background{0.13f, 0.05f, 0.16f, 1}; // what side bars and uncovered areas show
    // Side bars of a wider window are painted over in `m_Background`, hiding whatever strays past the design's
    // width; a scene whose backdrop fills them with its art leaves them open.
    bool m_CoverSideBars = true;

    void OnEnable() override;
    void OnDisable() override;
    // The view of this camera in a window of that size.
    View ViewFor(glm::ivec2 output) const;
};

} // namespace wc::engine
