#pragma once
// A rectangle of the screen's layout whose size drives the picture on its object: a sprite or a plain rectangle takes
// the size and pivot as they are; a mesh is laid out as a bar cut in three, whose two rounded ends keep their width
// while the middle stretches, so that a filling bar keeps its shape at any length.
#include "engine/object.h"

#include <glm/vec2.hpp>

namespace wc {

class LayoutRect : public engine::Component {
public:
    LayoutRect(glm::vec2 size, glm::vec2 pivot) : m_Size(size), m_Pivot(pivot) {}

    void Awake() override { Apply(); }

    glm::vec2 Size() const { return m_Size; }
    void SetSize(glm::vec2 size);
    // A new width; the height stays.
    void SetWidth(float width) { SetSize({width, m_Size.y}); }

    // For a bar cut in three: each end's width in local units, and the share of the picture's width it takes.
    float m_CapWidth = 0;
    float m_CapUv = 0;

private:
    void Apply();

    glm::vec2 m_Size;
    glm::vec2 m_Pivot;
};

} // namespace wc
