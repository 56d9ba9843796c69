#pragma once
// The frame as triangles: what the drawables of a frame collect, sorted, clipped and batched by texture page.
//
// Drawing goes by layer (the world's cameras, then the canvases by their sorting order), then by sorting order, then
// by depth (farther first), then by creation. Masked items are clipped to their mask's rectangles (the board's cells)
// here, so the renderer only ever draws plain triangles.
#include "engine/render_device.h"

#include <algorithm>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace wc::engine {

// The layout of one vertex matches what SDL's geometry call takes, so the renderer hands it over as it is.
struct Vertex {
    glm::vec2 position{0}; // window pixels
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    glm::vec2 uv{0};
};
static_assert(sizeof(Vertex) == 20);

struct DrawBatch {
    std::uint32_t page = 0; // texture page; 0 is plain colour
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

struct DrawList {
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    std::vector<DrawBatch> batches;
    glm::vec4 clearColor{0, 0, 0, 1};
    void Clear() {
        vertices.clear();
        indices.clear();
        batches.clear();
    }
};

// Where an item stands in the drawing order.
struct DrawKey {
    int layer = 0;        // 0: the world; every canvas is over it, by the canvas's sorting order (CanvasLayer)
    int sortingOrder = 0; // within the layer
    float depth = 0;      // world z: larger is farther and drawn first
    std::uint64_t order = 0;
    bool operator<(const DrawKey& o) const;

    // The layer of a canvas with this sorting order: above the world whatever the order's sign.
    static constexpr int CanvasLayer(int canvasSortingOrder) {
        constexpr int LIMIT = 1 << 15;
        return 1 + LIMIT + std::clamp(canvasSortingOrder, -LIMIT, LIMIT - 1);
    }
};

// One textured quad or triangle as a drawable hands it in: corners in world (or canvas) units, counter-clockwise
// from the bottom left, with their texture coordinates.
struct DrawItem {
    DrawKey key;
    TextureRegion texture;
    glm::vec2 corners[4]{};
    glm::vec2 uvs[4]{};
    int cornerCount = 4; // 4: a quad; 3: a triangle of a mesh
    glm::vec4 color{1};
    int mask = 0;        // 0: not clipped
    bool canvas = false; // canvas units (the camera does not move them)
    std::uint32_t sequence = 0;
};

// Builds a draw list from items already transformed to world units.
class DrawBuilder {
public:
    // Appends the items in their drawing order. `worldView` and `canvasView` map world and canvas units to pixels;
    // `masks` answers the rectangles (x, y, width, height) of a mask id or nullptr.
    template <class View, class MaskFn>
    static void Build(std::vector<DrawItem>& items, const View& worldView, const View& canvasView, MaskFn&& masks,
                      DrawList& out);
    // Appends one convex polygon (3 to 12 points) of a page.
    static void AddPolygon(DrawList& out, std::uint32_t page, const glm::vec2* points, const glm::vec2* uvs, int count,
                           glm::vec4 color);
    // Clips a convex polygon (3 or 4 points) to one rectangle; answers the number of points left (0: nothing).
    static int ClipToRect(const glm::vec2* points, const glm::vec2* uvs, int count, glm::vec4 rect,
                          glm::vec2* outPoints, glm::vec2* outUvs);
};

} // namespace wc::engine

#include "engine/draw_list_build.inl"
