#pragma once
// The player's pointer and keys, as the game reads them during a frame.
//
// Touch and mouse are the same pointer. The window (or the test driver) queues raw events; at the input step of the
// next frame `World` applies them in order: each press, move and release goes to the topmost control under the
// pointer (see `Control`), and the frame's flags below record what happened, for code that reads the pointer in its
// `Update` (the board does). Escape is the Back key. The window's regaining of the player's focus (the player
// coming back to the game from elsewhere) is an event too.
#include <array>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace wc::engine {

class World;
class Control;

enum class PointerPhase { Down, Move, Up };
// The mouse's buttons, for the developers' tools that tell them apart; the game itself reads only the pointer.
enum class MouseButton { Left = 0, Right = 1, Middle = 2 };
inline constexpr int MOUSE_BUTTONS = 3;

struct InputEvent {
    enum class Kind { Pointer, Back, Text, Key, Focus, Button } kind = Kind::Pointer;
    PointerPhase phase = PointerPhase::Down; // a key goes Down or Up
    glm::vec2 screen{0};                     // pixels from the window's top left
    std::string text;                        // the text typed, or the key's name ("space")
    MouseButton button = MouseButton::Left;  // a mouse button's press or release
};

class Input {
public:
    // Queues an event for the next frame's input step.
    void Queue(InputEvent event) { m_Queue.push_back(std::move(event)); }
    void QueuePointer(PointerPhase phase, glm::vec2 screen) { Queue({InputEvent::Kind::Pointer, phase, screen, {}}); }
    void QueueBack() { Queue({InputEvent::Kind::Back, PointerPhase::Down, {}, {}}); }
    void QueueText(std::string text) { Queue({InputEvent::Kind::Text, PointerPhase::Down, {}, std::move(text)}); }
    void QueueKey(PointerPhase phase, std::string key) { Queue({InputEvent::Kind::Key, phase, {}, std::move(key)}); }
    void QueueFocusGained() { Queue({InputEvent::Kind::Focus, PointerPhase::Down, {}, {}}); }
    // A mouse button went down or up at that pixel (the left one also moves the pointer, queued apart).
    void QueueButton(PointerPhase phase, MouseButton button, glm::vec2 screen) {
        Queue({InputEvent::Kind::Button, phase, screen, {}, button});
    }

    // Whether the pointer went down during this frame.
    bool PointerDown() const { return m_Down; }
    // Whether the pointer came up during this frame.
    bool PointerUp() const { return m_Up; }
    // Whether the pointer is held now.
    bool PointerHeld() const { return m_Held; }
    // Where the pointer is (or was last), in window pixels.
    glm::vec2 PointerScreen() const { return m_Screen; }
    // Where the pointer is, in world units, through the main camera.
    glm::vec3 PointerWorld() const;
    // Whether that mouse button came up during this frame, and where.
    bool ButtonReleased(MouseButton button) const { return m_ButtonsUp[std::size_t(button)]; }
    glm::vec2 ButtonReleasedAt(MouseButton button) const { return m_ButtonsUpAt[std::size_t(button)]; }
    // Whether the Back key was pressed during this frame.
    bool BackPressed() const { return m_Back; }
    // Whether the game regained the player's focus during this frame.
    bool FocusGained() const { return m_FocusGained; }
    // Whether the key of that name ("space") went down, or came up, during this frame.
    bool KeyPressed(std::string_view key) const;
    bool KeyReleased(std::string_view key) const;
    // Text typed during this frame, for the focused field.
    const std::string& TextTyped() const { return m_Text; }
    // Whether the pointer is over a control that takes it (a button or a panel), so the board must ignore it.
    bool IsPointerOverControl() const;
    // The control that took the current press, or nullptr.
    Control* Pressed() const { return m_Pressed; }

    // Applies the queued events (the frame's input step).
    void Dispatch(World& world);
    // The topmost control under a window pixel, or nullptr.
    static Control* TopControlAt(World& world, glm::vec2 screen);
    // Forgets a control that is going away.
    void Forget(const Control* control);

private:
    std::vector<InputEvent> m_Queue, m_Now;
    World* m_World = nullptr; // the world of the last input step, which answers where the pointer is
    glm::vec2 m_Screen{0};
    Control* m_Pressed = nullptr;
    bool m_Down = false, m_Up = false, m_Held = false, m_Back = false, m_FocusGained = false;
    std::string m_Text;
    std::vector<std::string> m_KeysDown, m_KeysUp; // this frame's
    std::array<bool, MOUSE_BUTTONS> m_ButtonsUp{}; // this frame's
    std::array<glm::vec2, MOUSE_BUTTONS> m_ButtonsUpAt{};
};

} // namespace wc::engine
