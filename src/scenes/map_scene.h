#pragma once
// The two maps: "ProgMap", the main levels as 42 worlds of 15 buttons on a winding path up a tall scrolling
// picture, and "ProgMapEvent1", the event levels in one world of their own. Both stand on the map controller, with
// the player's marker, the clouds over the far worlds, the coin counter, the button to the other map, the level
// popup and the quit prompt.
#include "engine/world.h"

namespace wc {

// Makes "ProgMap" and "ProgMapEvent1" loadable in that world.
void RegisterMapScenes(engine::World& world);

} // namespace wc
