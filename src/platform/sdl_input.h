#pragma once
// SDL's events as the engine's input.
//
// Touch and mouse become one pointer: touches arrive as fingers and the mouse events SDL makes up from them are
// dropped, so a tap is never seen twice. Only the left mouse button presses; the three buttons' presses and releases
// are also queued as such, for the developers' tools. Escape and the Android Back key
// become Back. The window regaining the keyboard focus is the player's return to the game.
#include "engine/input.h"

#include <SDL.h>
#include <glm/vec2.hpp>

namespace wc::platform {

// Queues what `event` means for the game, if anything. `windowToPixels` scales window coordinates to the
// renderer's pixels (they differ on high-density displays); `outputPixels` is the renderer's size, which finger
// positions (0 to 1 across the window) are scaled to.
void QueueInput(const SDL_Event& event, engine::Input& input, glm::vec2 windowToPixels, glm::ivec2 outputPixels);

} // namespace wc::platform
