#pragma once
// A background that fills the whole window, whatever its shape.
//
// The picture is drawn at `m_Size` about its object, as the design has it. A taller window gets its top and bottom
// rows of pixels drawn on outwards, so an awning grows longer and a floor runs on; a wider one gets mirrored copies
// side by side, so every edge meets its own mirror image without a seam. It reads the view it is drawn through, so a
// change of window costs nothing until the next frame is drawn. Made for pictures painted to be carried on that way.
#include "engine/drawable.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>

namespace wc::engine {

class BackdropRenderer : public Drawable {
public:
    std::string m_Picture;  // content path
    glm::vec2 m_Size{1, 1}; // of the picture itself, centred on the object
    glm::vec4 m_Color{1};

    void Collect(DrawContext& context) override;
    void Warm(RenderDevice& device) override;
    bool Visible() const override { return IsActive() && m_Color.a > 0 && !m_Picture.empty(); }
};

} // namespace wc::engine
