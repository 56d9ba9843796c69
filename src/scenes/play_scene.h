#pragma once
// "PlayScene": the board of the level to play on the game's background.
#include "engine/world.h"

namespace wc {

// Makes "PlayScene" loadable in that world.
void RegisterPlayScene(engine::World& world);

} // namespace wc
