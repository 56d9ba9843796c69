#pragma once
#include <algorithm>
#include <glm/common.hpp>

namespace wc::engine {

template <class View, class MaskFn>
void DrawBuilder::Build(std::vector<DrawItem>& items, const View& worldView, const View& canvasView, MaskFn&& masks,
                        DrawList& out) {
    // Items of one drawable share a key: they keep the order in which it handed them in.
    for (std::size_t i = 0; i < items.size(); ++i)
        items[i].sequence = std::uint32_t(i);
    std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        return a.key < b.key || (!(b.key < a.key) && a.sequence < b.sequence);
    });
    constexpr int MAX_POINTS = 12;
    glm::vec2 screen[MAX_POINTS], clipped[MAX_POINTS], clippedUv[MAX_POINTS];
    for (const DrawItem& item : items) {
        const View& view = item.canvas ? canvasView : worldView;
        const auto* rects = item.mask ? masks(item.mask) : nullptr;
        const int count = item.cornerCount;
        if (!rects) {
            for (int i = 0; i < count; ++i)
                screen[i] = view.WorldToScreen(glm::vec3(item.corners[i], 0));
            AddPolygon(out, item.texture.page, screen, item.uvs, count, item.color);
            continue;
        }
        glm::vec2 lo = item.corners[0], hi = item.corners[0];
        for (int i = 1; i < count; ++i) {
            lo = glm::min(lo, item.corners[i]);
            hi = glm::max(hi, item.corners[i]);
        }
        for (const glm::vec4& r : *rects) {
            if (r.x >= hi.x || r.y >= hi.y || r.x + r.z <= lo.x || r.y + r.w <= lo.y) continue;
            const int n = ClipToRect(item.corners, item.uvs, count, r, clipped, clippedUv);
            if (n < 3) continue;
            for (int i = 0; i < n; ++i)
                screen[i] = view.WorldToScreen(glm::vec3(clipped[i], 0));
            AddPolygon(out, item.texture.page, screen, clippedUv, n, item.color);
        }
    }
}

} // namespace wc::engine
