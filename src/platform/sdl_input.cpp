/*
 * Translates one SDL event at a time into calls on the engine's input queue, with positions in the
 * renderer's pixels. It keeps no state of its own, and events without a meaning here are dropped.
 */
#include "platform/sdl_input.h"

namespace wc::platform {

void QueueInput(const SDL_Event& e, engine::Input& input, glm::vec2 windowToPixels, glm::ivec2 outputPixels) {
    using engine::PointerPhase;
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        // With a factor of 2, a click at 100, 50 lands on pixel 200, 100.
        const glm::vec2 at = glm::vec2(float(e.button.x), float(e.button.y)) * windowToPixels;
        const PointerPhase phase = e.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up;
        if (e.button.button == SDL_BUTTON_RIGHT) input.QueueButton(phase, engine::MouseButton::Right, at);
        if (e.button.button == SDL_BUTTON_MIDDLE) input.QueueButton(phase, engine::MouseButton::Middle, at);
        // Right and middle stop here, so they never move or press the pointer.
        if (e.button.button != SDL_BUTTON_LEFT) break;
        input.QueueButton(phase, engine::MouseButton::Left, at);
        input.QueuePointer(phase, at);
        break;
    }
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        // Sent whether or not a button is held.
        input.QueuePointer(PointerPhase::Move, glm::vec2(float(e.motion.x), float(e.motion.y)) * windowToPixels);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
        const PointerPhase phase = e.type == SDL_FINGERDOWN ? PointerPhase::Down
                                   : e.type == SDL_FINGERUP ? PointerPhase::Up
                                                            : PointerPhase::Move;
        // Fingers skip windowToPixels, since their positions are fractions: 0.5, 0.25 on a 1920 by
        // 1080 output is 960, 270.
        input.QueuePointer(phase, glm::vec2(e.tfinger.x, e.tfinger.y) * glm::vec2(outputPixels));
        break;
    }
    case SDL_KEYDOWN:
        // Backspace repeats while held, as a text field expects.
        if (e.key.keysym.sym == SDLK_BACKSPACE) input.QueueKey(engine::PointerPhase::Down, "backspace");
        // A held key repeats; Back is one press, or holding Escape would close one popup after another.
        if (e.key.repeat != 0) break;
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) input.QueueBack();
        // Below the repeat test, so a held space gives one Down and one Up, while a held backspace
        // gives many Downs before its Up.
        if (e.key.keysym.sym == SDLK_SPACE) input.QueueKey(engine::PointerPhase::Down, "space");
        break;
    case SDL_KEYUP:
        if (e.key.keysym.sym == SDLK_SPACE) input.QueueKey(engine::PointerPhase::Up, "space");
        if (e.key.keysym.sym == SDLK_BACKSPACE) input.QueueKey(engine::PointerPhase::Up, "backspace");
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) input.QueueFocusGained();
        break;
    case SDL_TEXTINPUT:
        // SDL delivers typed text as UTF-8, apart from the key events above.
        input.QueueText(e.text.text);
        break;
    default:
        break;
    }
}

} // namespace wc::platform
