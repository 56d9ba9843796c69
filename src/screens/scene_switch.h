#pragma once
// The caller's side of a change of scene: it notes the scene being left and the one to go to in `Refrigerator`,
// then hands over to the loading overlay "LoadingScene", either on top of the open scenes or as the only scene
// (which closes the others at once).
// The overlay does the rest (see `UILoadingScene`).
#include "engine/world.h"

#include <string>

namespace wc {

inline constexpr const char* LOADING_SCENE = "LoadingScene";

enum class SwitchMode { OnTop, OnlyScene };

// Leaves the active scene for `next` ("PlayScene", "ProgMap" or "ProgMapEvent1").
void SwitchScene(engine::World& world, const std::string& next, SwitchMode mode);

} // namespace wc
