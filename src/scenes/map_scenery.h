#pragma once
// The scenery of the map's worlds: each world a meadow of its own colours with its own sweets standing on it,
// composed from a small set of pictures (ground, hills, trees, houses, canes), tinted and placed by the world's
// number, so that forty-two worlds need no forty-two paintings. Also the dotted trail between the level buttons and
// the clouds over the far worlds.
#include "engine/object.h"
#include "engine/world.h"

#include <glm/vec3.hpp>
#include <vector>

namespace wc::map {

inline constexpr float WORLD_HEIGHT = 21.52f; // world units
inline constexpr float WORLD_WIDTH = 16.0f;   // wider than the design, for the side bars of wide windows
inline constexpr int SCENERY_ORDER = -20;     // sorting orders: ground, then trail and sweets, then the buttons

// Builds the world's "Background" (ground and sweets) under `world`, whose origin is the world's bottom middle.
void BuildScenery(engine::World& world, engine::GameObject& worldObject, int worldNumber);
// Lays the trail's dots between each pair of neighbouring points (world positions) under the world each begins in.
void BuildTrail(engine::World& world, const std::vector<engine::GameObject*>& worlds,
                const std::vector<glm::vec3>& points, int levelsPerWorld);
// The world's "Cloud", hidden until the map clouds the world.
void BuildCloud(engine::World& world, engine::GameObject& worldObject, const char* name = "Cloud");

} // namespace wc::map
