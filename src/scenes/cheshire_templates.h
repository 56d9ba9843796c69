#pragma once
// The Cheshire sub-mode's part of the play scene: the cat who sits by the order box with her order card (the four
// colours she wants over their dishes, and the count still to come), inactive until a Cheshire lands; and the puff a
// Cheshire piece lands in.
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/world.h"
#include "goals/mission_manager.h"

namespace wc {

// Builds the sub-mode's object, inactive, and sets it as `goals`' Cheshire mode. It stands on `screen` when one is
// given, the object that carries the camera, so that it keeps its place on the screen over the order box.
void BuildCheshireMode(engine::World& world, MissionManager::Scene& goals, engine::GameObject* screen = nullptr);

// "FxCheshireExplosion": a puff of smoke with a fading grin in it; it takes itself away when it has played.
engine::Template CheshireExplosionTemplate();

} // namespace wc
