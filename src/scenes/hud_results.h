#pragma once
// The play scene's results panel: on a canvas of its own over the head-up display, the popup with its won face
// (stars, score lines, the coin reward badge, Next, Replay and Home) and its lost face (Replay and Home), hidden
// until the goal keeper switches it on at the level's end. The Back key cannot close it: it is the level's only way
// out.
#include "engine/handle.h"
#include "engine/world.h"

#include <functional>

namespace wc::hud {

// Builds the panel and answers its object, for the goal keeper.
engine::Handle<engine::GameObject> BuildResultsPanel(engine::World& world);
// The call that hands the results panel on `panel` the level's outcome (mode, won, score, stars).
std::function<void(int, bool, int, int)> ResultsOf(const engine::Handle<engine::GameObject>& panel);

} // namespace wc::hud
