#pragma once
// The settings panel as any scene stands it up: the panel with its sound and music toggles, Home, the credits and
// the rate button, the home confirmation and the credits it opens, and the round cog that opens it. Also the play
// screen's rate-us popup.
#include "engine/handle.h"
#include "engine/world.h"

#include <functional>
#include <glm/vec3.hpp>

namespace wc {

class UIPopup;

namespace hud {

// Where the panel stands: Home confirmed in a level ends it, on the map there is nothing to leave.
enum class SettingsPlace { Map, Level };

// The settings panel on `canvas`, hidden, with its home confirmation and credits popups: answers the panel's popup.
engine::Handle<UIPopup> BuildSettingsPanel(engine::World& world, engine::GameObject& canvas, SettingsPlace place);
// The round cog button named "ButtonSetting" at `at` on `parent`.
engine::GameObject& BuildSettingsButton(engine::World& world, engine::GameObject& parent, glm::vec3 at, int order,
                                        std::function<void()> onClick);
// A map's settings: the panel, and the cog in the top-right corner of the map's canvas that opens it (with the
// click). Answers the panel's popup.
engine::Handle<UIPopup> AddMapSettings(engine::World& world, engine::GameObject& canvas);
// The rate-us popup on `canvas`, hidden.
engine::Handle<UIPopup> BuildRateUsPopup(engine::World& world, engine::GameObject& canvas);
// The map's friends popup with its invite button, hidden.
engine::Handle<UIPopup> BuildFriendsPopup(engine::World& world, engine::GameObject& canvas);

} // namespace hud
} // namespace wc
