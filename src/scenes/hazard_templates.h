#pragma once
// The gift box and the butterfly in the play scene: the box on its piece, which hops with a squash and a lean the
// way it goes, jolts when hit and sits dazed under a ring of stars; the butterfly resting on its piece; and the
// pooled "ButterFly" that flaps along its looping flight, leaning into it, until it shrinks away. Every animation
// ends at rest except the flapping, which ends with its butterfly.
#include "engine/scene.h"

namespace wc {

// The gift-box piece's attachment: the box (child "Box"), its stars (child "Dizzy") and the animator its view plays
// ("Idle", "Run" by "Blend", "Stun", "Hit").
engine::Template GiftBoxTemplate();
// The butterfly piece's attachment: the butterfly at rest, wings spread.
engine::Template ButterFlyPieceTemplate();
// The object of the pool "ButterFly": the flying butterfly with its `ButterFly` component.
engine::Template ButterFlyTemplate();

} // namespace wc
