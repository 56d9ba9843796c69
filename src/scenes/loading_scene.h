#pragma once
// "LoadingScene": the loading overlay that every change of scene after the boot goes through: its camera, a curtain
// of icing that drops over the screen and rises away again, with a tip and a loading bar on it.
#include "engine/world.h"

namespace wc {

// Makes "LoadingScene" loadable in that world.
void RegisterLoadingScene(engine::World& world);

} // namespace wc
