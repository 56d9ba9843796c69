#pragma once
// The player's window: an SDL window and renderer, its events turned into the engine's input (see `QueueInput`),
// and the frame pacing. Resizing the window changes the world's screen size.
#include "engine/draw_list.h"
#include "platform/sdl_render_device.h"

#include <SDL.h>
#include <functional>
#include <memory>
#include <string>

namespace wc::engine {
class World;
}

namespace wc::platform {

class Window {
public:
    Window(const std::string& title, int width, int height, const Content& content);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool Valid() const { return m_Renderer != nullptr; }
    SdlRenderDevice& Device() { return *m_Device; }
    // Hands the window's events since the last call to the world; answers false once the player closes the window.
    bool PumpEvents(engine::World& world);
    // Runs the world until the window closes: one frame per display refresh, capped at the world's target rate.
    void Run(engine::World& world);
    // Draws the current frame and saves it as a PNG.
    bool Screenshot(engine::World& world, const std::string& path);
    SDL_Window* Handle() const { return m_Window; }
    // Hands every event to `listener` too, before the engine's input sees it (a widget toolkit's input back-end).
    void SetEventListener(std::function<void(const SDL_Event&)> listener) { m_Listener = std::move(listener); }

private:
    SDL_Window* m_Window = nullptr;
    SDL_Renderer* m_Renderer = nullptr;
    std::unique_ptr<SdlRenderDevice> m_Device;
    bool m_OwnsVideo = false;
    std::function<void(const SDL_Event&)> m_Listener;
};

} // namespace wc::platform
