#pragma once
// The caller's side of a change of scene: it notes the scene being left and the one to go to in `Refrigerator`,
// then hands over to the loading overlay "LoadingScene", either on top of the open scenes or as the only scene
// (which closes the others at once).
//
// While the game has no loading overlay, the switch it would make is made directly: the scene being left (or, as
// the only scene, every open scene) is unloaded now, and the next one loads over the coming frames, after the old
// objects are gone, so that the new scene's objects never meet the old ones'.
#include "engine/world.h"

#include <string>

namespace wc {

inline constexpr const char* LOADING_SCENE = "LoadingScene";

enum class SwitchMode { OnTop, OnlyScene };

// Leaves the active scene for `next` ("PlayScene", "ProgMap" or "ProgMapEvent1").
void SwitchScene(engine::World& world, const std::string& next, SwitchMode mode);

} // namespace wc
