#pragma once
// What the engine asks of whatever draws its frames: pictures and texts as texture regions, and the frame's list of
// triangles. The window's renderer and the headless screenshot renderer both stand behind it.
#include "engine/image.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string_view>

namespace wc::engine {

struct DrawList;

// A part of a texture page; page 0 is no texture (plain colour).
struct TextureRegion {
    std::uint32_t page = 0;
    glm::vec4 uv{0, 0, 1, 1}; // u0, v0, u1, v1
    glm::ivec2 pixels{0};     // size of the picture in pixels
    explicit operator bool() const { return page != 0; }
};

class RenderDevice {
public:
    virtual ~RenderDevice() = default;
    // The size of what is drawn, in pixels.
    virtual glm::ivec2 OutputSize() const = 0;
    // A picture of the content by path ("pictures/piece_0.png"), loaded on first use; empty when it is missing.
    virtual TextureRegion Picture(std::string_view path) = 0;
    // Makes `image` the picture of that name from now on, in place of any content picture or earlier image of the
    // name: a picture the game has been given rather than shipped (the player's own).
    virtual void SupplyPicture(std::string_view name, const Image& image) = 0;
    // A line of text in white, rendered with that font at that height in pixels.
    virtual TextureRegion Text(std::string_view font, std::string_view text, int pixelHeight) = 0;
    // Draws the frame and shows it.
    virtual void Present(const DrawList& list) = 0;

    // The serial of the newest of a world's supplied pictures this device has been given; the world keeps it.
    std::uint64_t m_SuppliedSerial = 0;
};

} // namespace wc::engine
