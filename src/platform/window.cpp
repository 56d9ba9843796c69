#include "platform/window.h"

#include "engine/world.h"
#include "platform/sdl_input.h"

#include <algorithm>
#include <spdlog/spdlog.h>

namespace wc::platform {

Window::Window(const std::string& title, int width, int height, const Content& content) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            spdlog::error("no display: {}", SDL_GetError());
            return;
        }
        m_OwnsVideo = true;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // Asked for the software renderer, SDL would still show its window surface through an OpenGL texture, loading a
    // whole graphics driver (Mesa's llvmpipe: some 100 MB resident) to copy one picture a frame; it shows the surface
    // in the window directly instead. The environment's own setting of the hint still wins.
    if (const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER); driver && SDL_strcasecmp(driver, "software") == 0)
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    m_Window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!m_Window) {
        spdlog::error("cannot open the window: {}", SDL_GetError());
        return;
    }
    m_Renderer = SDL_CreateRenderer(m_Window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!m_Renderer) m_Renderer = SDL_CreateRenderer(m_Window, -1, SDL_RENDERER_SOFTWARE);
    if (!m_Renderer) {
        spdlog::error("cannot draw in the window: {}", SDL_GetError());
        return;
    }
    m_Device = std::make_unique<SdlRenderDevice>(m_Renderer, content);
}

Window::~Window() {
    m_Device.reset();
    if (m_Renderer) SDL_DestroyRenderer(m_Renderer);
    if (m_Window) SDL_DestroyWindow(m_Window);
    if (m_OwnsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool Window::PumpEvents(engine::World& world) {
    // Window coordinates to the renderer's pixels (they differ on high-density displays).
    int ww = 1, wh = 1, pw = 1, ph = 1;
    SDL_GetWindowSize(m_Window, &ww, &wh);
    SDL_GetRendererOutputSize(m_Renderer, &pw, &ph);
    const glm::vec2 windowToPixels{float(pw) / float(std::max(ww, 1)), float(ph) / float(std::max(wh, 1))};
    SDL_Event e;
    bool open = true;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) open = false;
        if (m_Listener) m_Listener(e);
        QueueInput(e, world.GetInput(), windowToPixels, {pw, ph});
    }
    world.SetScreenSize(m_Device->OutputSize());
    return open;
}

void Window::Run(engine::World& world) {
    world.SetRenderDevice(m_Device.get());
    Uint64 last = SDL_GetPerformanceCounter();
    const double frequency = double(SDL_GetPerformanceFrequency());
    while (PumpEvents(world) && !world.QuitRequested()) {
        const Uint64 now = SDL_GetPerformanceCounter();
        const double seconds = double(now - last) / frequency;
        last = now;
        world.Step(seconds);
        // Vertical sync paces most displays; the cap keeps the rest (and software drawing) at the target rate.
        const double spent = double(SDL_GetPerformanceCounter() - now) / frequency;
        const double rest = engine::FrameCapRest(spent, world.Time().targetFrameRate);
        if (rest > 0) SDL_Delay(Uint32(rest * 1000));
    }
    world.SetRenderDevice(nullptr);
}

bool Window::Screenshot(engine::World& world, const std::string& path) {
    engine::DrawList list;
    world.BuildDrawList(*m_Device, list);
    m_Device->SetShowsFrames(false);
    m_Device->Present(list);
    m_Device->SetShowsFrames(true);
    const glm::ivec2 size = m_Device->OutputSize();
    Image image{size.x, size.y, std::vector<std::uint8_t>(std::size_t(size.x) * std::size_t(size.y) * 4)};
    if (SDL_RenderReadPixels(m_Renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, image.rgba.data(), size.x * 4) != 0)
        return false;
    return WritePng(path, image);
}

} // namespace wc::platform
