#pragma once
// The developer tools' widgets (Dear ImGui): one context for the run, its type made from the game's own font, and
// each frame's widgets handed to the engine's frame as triangles, so that whatever renderer draws the game draws them
// too (the window's, or the headless one of a screenshot).
//
// In a window the platform's input back-end tells the widgets where the mouse is; headless they follow the engine's
// pointer. A tool calls `NewFrame`, makes its widgets, then `EndFrame`, all in one `Update`; the widgets of the last
// ended frame are drawn over everything else. One layer exists at a time; `Current` names it.
#include "engine/draw_list.h"
#include "engine/world.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace wc {

class ImGuiLayer {
public:
    // Makes the widgets' context for `world`; `font` is TrueType bytes, or none for the toolkit's own type.
    ImGuiLayer(engine::World& world, std::optional<std::vector<std::uint8_t>> font);
    ~ImGuiLayer();
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;

    // The layer of the run, or none.
    static ImGuiLayer* Current();
    // Reads the mouse and keys with `newFrame` from now on (the window's back-end) instead of the engine's pointer.
    void UsePlatformInput(std::function<void()> newFrame) { m_PlatformNewFrame = std::move(newFrame); }
    // Begins the widgets' frame.
    void NewFrame();
    // Ends it: its widgets are what the next draw shows.
    void EndFrame();
    // Whether the mouse is over a widget window, or a widget holds it: the board must not take the click.
    bool WantsMouse() const;
    // Whether a widget takes the keys (a text field is being typed into).
    bool WantsKeys() const;
    // Appends the last ended frame's widgets to `list`, in window pixels over everything else.
    void Draw(engine::RenderDevice& device, engine::DrawList& list) const;

    static constexpr const char* FONT_PICTURE = "devtools/imgui_font";
    static constexpr float FONT_PIXELS = 18;

private:
    void FeedFromEngine();

    engine::World& m_World;
    std::optional<std::vector<std::uint8_t>> m_Font; // the atlas reads it for the layer's life
    std::function<void()> m_PlatformNewFrame;
    bool m_InFrame = false;
    bool m_HasFrame = false;
};

} // namespace wc
