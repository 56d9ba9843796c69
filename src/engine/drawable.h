#pragma once
// Components that show something: pictures (`SpriteRenderer`), pictures cut into triangles (`MeshRenderer`), lines
// of text (`TextRenderer`), and `Canvas`, under which they are drawn in screen space over the world instead of
// through the moving camera.
//
// A drawable lists itself with its world while active and hands in its quads when a frame is drawn. Headless runs
// draw nothing unless a screenshot is asked for, so drawables cost nothing per frame there.
#include "engine/draw_list.h"
#include "engine/object.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace wc::engine {

struct View;

// Puts the drawables below it on a layer of their own over the world, ordered by `m_SortingOrder`.
class Canvas : public Component {
public:
    int m_SortingOrder = 0;
};

// What a drawable needs to hand in its quads.
struct DrawContext {
    RenderDevice& device;
    const View& worldView;
    std::vector<DrawItem>& items;
};

// Lifts its object and every object under it out of the world's layer onto the layer of a canvas of this sorting
// order while it is enabled; they stay placed in world units. A piece flying from the board to the head-up display
// passes over the display's canvas this way, and under the popups above it.
class DrawLayer : public Component {
public:
    int m_CanvasSortingOrder = 0;
};

class Drawable : public Component {
public:
    using Component::Component;
    int m_SortingOrder = 0; // within its layer

    // Appends this frame's quads.
    virtual void Collect(DrawContext& context) = 0;
    // Loads what it will draw, before it first shows: a picture read the frame it is first needed holds that
    // frame up, and pooled effects bring many at once.
    virtual void Warm(RenderDevice& /*device*/) {}
    bool m_Warmed = false; // set by the world once `Warm` has run
    // Whether it shows anything now (active, with something to show, not fully transparent).
    virtual bool Visible() const { return IsActive(); }
    // Its place in the drawing order (the nearest canvas or enabled draw layer above it, if any, sets the layer).
    DrawKey Key() const;
    // Whether it stands on a canvas.
    bool OnCanvas() const;
};

enum class Align { Left, Center, Right };

class SpriteRenderer : public Drawable {
public:
    std::string m_Picture;   // content path, e.g. "pictures/piece_0.png"
    glm::vec2 m_Size{1, 1};  // in local units; the object's scale applies on top
    glm::vec2 m_Pivot{0.5f}; // the point of the picture at the object's position (0,0 bottom left)
    glm::vec4 m_Color{1};    // tint and alpha
    int m_Mask = 0;          // clipped to this mask's rectangles (0: not clipped)
    bool m_FlipX = false;
    bool m_NativeSize = false; // drawn at its picture's own size (100 pixels a unit, as designed) instead of m_Size

    void Collect(DrawContext& context) override;
    void Warm(RenderDevice& device) override;
    bool Visible() const override { return IsActive() && m_Color.a > 0 && !m_Picture.empty(); }
};

// A picture laid over a mesh of triangles: what a skeleton's attachments and bent shapes are drawn with.
// Vertices are in local units, their texture coordinates run 0 to 1 across the picture (0,0 its bottom left), and
// every three indices make a triangle; a triangle naming a vertex that is not there is left out.
class MeshRenderer : public Drawable {
public:
    std::string m_Picture;
    std::vector<glm::vec2> m_Vertices;
    std::vector<glm::vec2> m_Uvs; // one per vertex
    std::vector<int> m_Triangles;
    glm::vec4 m_Color{1};
    int m_Mask = 0;

    void Collect(DrawContext& context) override;
    void Warm(RenderDevice& device) override;
    bool Visible() const override {
        return IsActive() && m_Color.a > 0 && !m_Picture.empty() && m_Triangles.size() >= 3;
    }
};

// A filled rectangle of one colour (side bars, dimmers, bars of a progress meter).
class RectRenderer : public Drawable {
public:
    glm::vec2 m_Size{1, 1};
    glm::vec2 m_Pivot{0.5f};
    glm::vec4 m_Color{1};

    void Collect(DrawContext& context) override;
    bool Visible() const override { return IsActive() && m_Color.a > 0; }
};

class TextRenderer : public Drawable {
public:
    std::string m_Text; // a line break ("\n" or "\r\n") starts a new, centred line
    std::string m_Font = "fonts/Comfortaa-Bold.ttf";
    float m_Height = 0.6f; // a line's height in local units
    glm::vec4 m_Color{1};
    glm::vec4 m_OutlineColor{0, 0, 0, 0}; // drawn behind, slightly offset, when its alpha is above 0
    Align m_Align = Align::Center;

    void Collect(DrawContext& context) override;
    bool Visible() const override { return IsActive() && m_Color.a > 0 && !m_Text.empty(); }
};

} // namespace wc::engine
