/*
 * Passes the size and pivot on to whichever drawables the object has, in Awake and after each
 * SetSize. A mesh is rebuilt from nothing each time, so its old contents are lost.
 */
#include "screens/layout_rect.h"

#include "engine/drawable.h"

#include <algorithm>
#include <array>

namespace wc {

void LayoutRect::SetSize(glm::vec2 size) {
    m_Size = glm::max(size, glm::vec2(0));
    Apply();
}

void LayoutRect::Apply() {
    engine::GameObject& o = Object();
    if (auto* sprite = o.GetComponent<engine::SpriteRenderer>()) {
        sprite->m_Size = m_Size;
        sprite->m_Pivot = m_Pivot;
    }
    if (auto* rect = o.GetComponent<engine::RectRenderer>()) {
        rect->m_Size = m_Size;
        rect->m_Pivot = m_Pivot;
    }
    auto* mesh = o.GetComponent<engine::MeshRenderer>();
    if (!mesh) return;
    // Four columns of vertices: the left end, the stretching middle, the right end.
    const float w = m_Size.x, h = m_Size.y;
    // A bar narrower than its two ends shrinks them: at width 0.6 with ends of 0.5, each gets 0.3
    // and the middle has no width.
    const float cap = std::min(m_CapWidth, w / 2);
    // The pivot is a share of the size: at width 4, a pivot of 0.5 puts the left edge at -2, and a
    // pivot of 0 puts it at 0.
    const float left = -m_Pivot.x * w, bottom = -m_Pivot.y * h;
    const std::array<float, 4> xs = {left, left + cap, left + w - cap, left + w};
    const std::array<float, 4> us = {0, m_CapUv, 1 - m_CapUv, 1};
    mesh->m_Vertices.clear();
    mesh->m_Uvs.clear();
    mesh->m_Triangles.clear();
    for (std::size_t i = 0; i < xs.size(); ++i) {
        mesh->m_Vertices.push_back({xs[i], bottom});
        mesh->m_Vertices.push_back({xs[i], bottom + h});
        mesh->m_Uvs.push_back({us[i], 0});
        mesh->m_Uvs.push_back({us[i], 1});
    }
    if (w <= 0) return; // nothing to show
    for (int column = 0; column < 3; ++column) {
        // Column 1 starts at vertex 2 and gives the triangles 2, 4, 5 and 2, 5, 3.
        const int a = column * 2; // bottom and top of this column, then of the next
        mesh->m_Triangles.insert(mesh->m_Triangles.end(), {a, a + 2, a + 3, a, a + 3, a + 1});
    }
}

} // namespace wc
