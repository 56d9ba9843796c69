#pragma once
// The developers' scenes and overlay: four small scenes that try one engine feature each ("TestEase" the easing
// curves, "TestForce" a physics body, "TestScene" making objects by the thousand, "TestColor" a skeleton's
// colours), and the frame-time line kept over every scene. None is reached from the game's own flow.
#include "engine/world.h"

#include <array>

namespace wc {

inline constexpr std::array<const char*, 4> DEV_SCENES{"TestEase", "TestForce", "TestScene", "TestColor"};

// Makes the four scenes loadable in that world.
void RegisterDevScenes(engine::World& world);
// Puts the frame-time line at the top of the window, on an object kept across scene loads.
void AddFPSDisplay(engine::World& world);

} // namespace wc
