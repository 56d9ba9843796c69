#pragma once
// The spin wheel as it stands on the main map: its popup (the wheel under its pointer, the prize burst, the
// countdown to the next free spin, the spin button with its video and coin marks, the close button) and the map's
// round spin button with its badge.
#include "engine/handle.h"
#include "engine/world.h"

#include <functional>
#include <glm/vec3.hpp>

namespace wc {

class UIPopup;

namespace map {

// Builds the popup "PanelSpin" on `canvas`, hidden, opening `shop` when the coins are short.
engine::Handle<UIPopup> BuildSpinPanel(engine::World& world, engine::GameObject& canvas, engine::Handle<UIPopup> shop);
// Builds the map's spin button "MapButtonSpin" at `at` on `canvas`; a tap calls `onClick`.
void BuildSpinButton(engine::World& world, engine::GameObject& canvas, glm::vec3 at, std::function<void()> onClick);

} // namespace map
} // namespace wc
