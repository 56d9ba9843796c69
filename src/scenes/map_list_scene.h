#pragma once
// The two maps as plain lists: "ProgMap" lists the main levels a page of twenty at a time, "ProgMapEvent1" the
// event levels. A level the player has reached shows its best stars and starts when tapped; the others are shown
// locked. Each map also leads to the other. Every way out goes through the scene switch, with the level to play in
// `Refrigerator`.
#include "engine/world.h"

namespace wc {

// Makes "ProgMap" and "ProgMapEvent1" loadable in that world.
void RegisterMapListScenes(engine::World& world);

} // namespace wc
