#pragma once
// A frame buffer in memory with a software renderer: how screenshots are drawn without a display.
#include "platform/image_codec.h"
#include "platform/sdl_render_device.h"

#include <SDL.h>
#include <filesystem>
#include <memory>

namespace wc::platform {

class Offscreen {
public:
    Offscreen(int width, int height, const Content& content);
    ~Offscreen();
    Offscreen(const Offscreen&) = delete;
    Offscreen& operator=(const Offscreen&) = delete;

    // The device that draws into the buffer.
    SdlRenderDevice& Device() { return *m_Device; }
    // The buffer as it stands.
    Image Capture() const;
    // Whether the buffer could be made.
    bool Valid() const { return m_Renderer != nullptr; }

private:
    SDL_Surface* m_Surface = nullptr;
    SDL_Renderer* m_Renderer = nullptr;
    std::unique_ptr<SdlRenderDevice> m_Device;
};

} // namespace wc::platform
