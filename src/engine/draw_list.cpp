/*
 * Settles which item is drawn before which and turns convex polygons into indexed triangles.
 * `ClipToRect` cuts a shape to one rectangle, and the points it leaves are in the form
 * `AddPolygon` takes. Polygons must be appended in their drawing order, because a batch is an
 * unbroken run of indices that grows only while the page stays the same.
 */
#include "engine/draw_list.h"

#include <cmath>

namespace wc::engine {

bool DrawKey::operator<(const DrawKey& o) const {
    if (layer != o.layer) return layer < o.layer;
    if (sortingOrder != o.sortingOrder) return sortingOrder < o.sortingOrder;
    // The comparison turns round here: depth 5 sorts before depth 2, so the nearer item paints
    // over the farther one.
    if (depth != o.depth) return depth > o.depth;
    return order < o.order;
}

namespace {
std::uint8_t ToByte(float v) {
    return std::uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255));
}
} // namespace

void DrawBuilder::AddPolygon(DrawList& out, std::uint32_t page, const glm::vec2* points, const glm::vec2* uvs,
                             int count, glm::vec4 color) {
    // Only the last batch may grow. Pages 1, 2, 1 make three batches, since joining the two of
    // page 1 would change what covers what.
    if (out.batches.empty() || out.batches.back().page != page)
        out.batches.push_back({page, std::uint32_t(out.indices.size()), 0});
    const int base = int(out.vertices.size());
    const std::uint8_t r = ToByte(color.r), g = ToByte(color.g), b = ToByte(color.b), a = ToByte(color.a);
    for (int i = 0; i < count; ++i)
        out.vertices.push_back({points[i], r, g, b, a, uvs[i]});
    // Four points give (0, 1, 2) and (0, 2, 3), each raised by `base`, so six indices.
    for (int i = 1; i + 1 < count; ++i) { // a fan: the polygons are convex
        out.indices.push_back(base);
        out.indices.push_back(base + i);
        out.indices.push_back(base + i + 1);
    }
    out.batches.back().indexCount += std::uint32_t(3 * (count - 2));
}

int DrawBuilder::ClipToRect(const glm::vec2* points, const glm::vec2* uvs, int count, glm::vec4 rect,
                            glm::vec2* outPoints, glm::vec2* outUvs) {
    // Sutherland-Hodgman against the rectangle's four edges, carrying texture coordinates along.
    constexpr int MAX_POINTS = 12;
    glm::vec2 bufP[2][MAX_POINTS], bufU[2][MAX_POINTS];
    int n = count;
    for (int i = 0; i < n; ++i) {
        bufP[0][i] = points[i];
        bufU[0][i] = uvs[i];
    }
    int cur = 0;
    const float edges[4] = {rect.x, rect.y, rect.x + rect.z, rect.y + rect.w};
    for (int e = 0; e < 4 && n > 0; ++e) {
        const int axis = e % 2;
        const bool keepAbove = e < 2;
        auto inside = [&](glm::vec2 p) { return keepAbove ? p[axis] >= edges[e] : p[axis] <= edges[e]; };
        int m = 0;
        // One turn can write two points, so the loop needs two free places to go on.
        for (int i = 0; i < n && m < MAX_POINTS - 1; ++i) {
            const glm::vec2 a = bufP[cur][i], b = bufP[cur][(i + 1) % n];
            const glm::vec2 ua = bufU[cur][i], ub = bufU[cur][(i + 1) % n];
            const bool ina = inside(a), inb = inside(b);
            if (ina) {
                bufP[1 - cur][m] = a;
                bufU[1 - cur][m++] = ua;
            }
            if (ina != inb) {
                // The ends lie on opposite sides, so the divisor is not zero. From -1 to 3 with
                // the edge at 0, t is 0.25.
                const float t = (edges[e] - a[axis]) / (b[axis] - a[axis]);
                bufP[1 - cur][m] = a + (b - a) * t;
                bufU[1 - cur][m++] = ua + (ub - ua) * t;
            }
        }
        n = m;
        cur = 1 - cur;
    }
    for (int i = 0; i < n; ++i) {
        outPoints[i] = bufP[cur][i];
        outUvs[i] = bufU[cur][i];
    }
    return n;
}

} // namespace wc::engine
