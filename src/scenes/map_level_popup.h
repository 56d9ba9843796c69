#pragma once
// The level popup as it stands on the map: the level's title, mode picture and goal line, its star bar, four rows
// for the friends' ranking, the Play button and the close button.
#include "engine/handle.h"
#include "engine/world.h"

namespace wc {

class UILevelInfo;

namespace map {

// Builds the popup "PanelLevelInfo" on `canvas`, hidden; `isEvent` for the event map's levels.
engine::Handle<UILevelInfo> BuildLevelPopup(engine::World& world, engine::GameObject& canvas, bool isEvent);

} // namespace map
} // namespace wc
