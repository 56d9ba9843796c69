#pragma once
// The advert view of the run: the banner strip along the bottom of the screen and the full-screen card of an
// interstitial or a video, on a canvas over every scene, both hidden until an advert shows.
#include "engine/handle.h"
#include "engine/world.h"

namespace wc {

class UIAdvertView;

// The banner strip's height in canvas units, from the screen's lower edge up.
inline constexpr float BANNER_HEIGHT = 1.1f;

// Builds the view under `parent` (a run-long object) and answers it.
engine::Handle<UIAdvertView> BuildAdvertView(engine::World& world, engine::GameObject& parent);

} // namespace wc
