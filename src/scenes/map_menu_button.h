#pragma once
// The buttons the map's menu panels are built with: a button that gives under the finger when tapped, and the
// map's round menu button with its picture, caption and badge, which rocks when its badge comes up.
#include "engine/object.h"
#include "engine/world.h"

#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <string_view>

namespace wc::map {

// A button (as `hud::Button`) that squashes and springs back each time it is tapped, before `onClick` runs.
engine::GameObject& BouncyButton(engine::World& world, engine::GameObject& parent, const std::string& name,
                                 std::string_view picture, glm::vec3 at, glm::vec2 size, int order,
                                 std::function<void()> onClick);

// What a menu button is made of: the button, and its badge (hidden).
struct MenuButtonParts {
    engine::GameObject& button;
    engine::GameObject& badge;
};
// The map's menu button `name` at `at` on the map's canvas: a cushion with `picture` on its face, `caption` under
// it and a badge on its shoulder. Its animator plays "Idle" (at rest), "Waiting" (a few rocks as the badge comes up)
// and, on a tap, a squash that goes on to whichever of the two the badge calls for.
MenuButtonParts MenuButton(engine::World& world, engine::GameObject& canvas, const std::string& name,
                           std::string_view picture, const std::string& caption, glm::vec3 at,
                           std::function<void()> onClick);

} // namespace wc::map
