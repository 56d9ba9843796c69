#pragma once
// "TestScene": a board of cakes on the game's background that wobble when tapped — the scene the engine is tried on.
#include "engine/world.h"

namespace wc {

// Makes "TestScene" loadable in that world.
void RegisterTestScene(engine::World& world);

} // namespace wc
