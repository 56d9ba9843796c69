#pragma once
// "WobbleBoard": a board of cakes on the game's background that wobble when tapped — the screen the game opens on
// for now.
#include "engine/world.h"

namespace wc {

// Makes "WobbleBoard" loadable in that world.
void RegisterWobbleBoard(engine::World& world);

} // namespace wc
