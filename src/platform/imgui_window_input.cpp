/*
 * Connects Dear ImGui's SDL2 back-end to the window's event listener for as long as the object
 * lives, and does nothing after a failed start.
 */
#include "platform/imgui_window_input.h"

#include <backends/imgui_impl_sdl.h>
#include <imgui.h>
#include <spdlog/spdlog.h>

namespace wc::platform {

ImGuiWindowInput::ImGuiWindowInput(Window& window) : m_Window(window) {
    if (!window.Valid() || !ImGui::GetCurrentContext()) {
        spdlog::error("the editor's widgets have no window to read the mouse from");
        return;
    }
    m_Valid = ImGui_ImplSDL2_InitForSDLRenderer(window.Handle());
    if (!m_Valid) {
        spdlog::error("the editor's widgets cannot read the window's input");
        return;
    }
    window.SetEventListener([](const SDL_Event& e) { ImGui_ImplSDL2_ProcessEvent(&e); });
}

ImGuiWindowInput::~ImGuiWindowInput() {
    if (!m_Valid) return;
    // The listener goes first, so no event can reach the back-end once it is shut down.
    m_Window.SetEventListener({});
    ImGui_ImplSDL2_Shutdown();
}

void ImGuiWindowInput::NewFrame() {
    if (m_Valid) ImGui_ImplSDL2_NewFrame();
}

} // namespace wc::platform
