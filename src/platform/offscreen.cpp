/*
 * Draws frames into a surface in memory through SDL's software renderer and copies them out as
 * images. Surface, renderer and device are built in that order, each on the one before, and taken
 * down in reverse.
 */
#include "platform/offscreen.h"

#include <cstring>
#include <spdlog/spdlog.h>

namespace wc::platform {

Offscreen::Offscreen(int width, int height, const Content& content) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    m_Surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
    if (m_Surface) m_Renderer = SDL_CreateSoftwareRenderer(m_Surface);
    if (!m_Renderer) spdlog::error("cannot make a {}x{} frame buffer: {}", width, height, SDL_GetError());
    if (m_Renderer) {
        m_Device = std::make_unique<SdlRenderDevice>(m_Renderer, content);
        // Present still draws into the surface but skips SDL_RenderPresent.
        m_Device->SetShowsFrames(false);
    }
}

Offscreen::~Offscreen() {
    // The device destroys its textures through the renderer, so it must go before it.
    m_Device.reset();
    if (m_Renderer) SDL_DestroyRenderer(m_Renderer);
    if (m_Surface) SDL_FreeSurface(m_Surface);
}

Image Offscreen::Capture() const {
    Image image;
    // Without a surface the result is a default Image.
    if (!m_Surface) return image;
    image.width = m_Surface->w;
    image.height = m_Surface->h;
    image.rgba.resize(std::size_t(image.width) * std::size_t(image.height) * 4);
    SDL_LockSurface(m_Surface);
    // Row by row, as the surface's pitch may exceed width times 4.
    for (int y = 0; y < image.height; ++y)
        std::memcpy(&image.rgba[std::size_t(y) * std::size_t(image.width) * 4],
                    static_cast<const std::uint8_t*>(m_Surface->pixels) +
                        std::size_t(y) * std::size_t(m_Surface->pitch),
                    std::size_t(image.width) * 4);
    SDL_UnlockSurface(m_Surface);
    for (std::size_t i = 3; i < image.rgba.size(); i += 4)
        image.rgba[i] = 255; // the frame is opaque
    return image;
}

} // namespace wc::platform
