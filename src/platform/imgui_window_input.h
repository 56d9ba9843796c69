#pragma once
// Dear ImGui's SDL input back-end on the window: the window hands it every event, and each frame it tells the
// widgets where the mouse is, which buttons and keys are down, the window's size and the time that passed. The
// widgets' drawing goes through the engine's renderer, not through this back-end.
//
// It needs the widgets' context made before it and ended after it; one exists at a time.
#include "platform/window.h"

namespace wc::platform {

class ImGuiWindowInput {
public:
    explicit ImGuiWindowInput(Window& window);
    ~ImGuiWindowInput();
    ImGuiWindowInput(const ImGuiWindowInput&) = delete;
    ImGuiWindowInput& operator=(const ImGuiWindowInput&) = delete;

    // Whether the back-end took the window.
    bool Valid() const { return m_Valid; }
    // Reads the mouse, the keys and the window for the widgets' next frame.
    void NewFrame();

private:
    Window& m_Window;
    bool m_Valid = false;
};

} // namespace wc::platform
